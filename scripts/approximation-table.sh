#!/usr/bin/env bash
# Prints the README's table of shown against exact values for two odd degrees of freedom, from the
# program itself: the result field's text (quotara-cli prob) beside the exact cumulative
# probability (quotara-cli cdf).
# Usage: approximation-table.sh [PATH_TO_QUOTARA_CLI]
set -euo pipefail
export LC_ALL=C
cli=${1:-build/cli/quotara-cli}
echo "| DF | F | shown | exact |"
echo "|---|---:|---:|---:|"
while read -r num den f; do
    shown=$("$cli" prob "$num" "$den" "$f" | cut -f2 | tr -d ' ')
    exact=$(printf '%s %s %s\n' "$num" "$den" "$f" | "$cli" cdf -)
    printf '| %s and %s | %s | %s %% | %.1f %% |\n' "$num" "$den" "$f" "$shown" \
        "$(LC_ALL=C awk -v p="$exact" 'BEGIN { printf "%.4f", 100 * p }')"
done <<'ROWS'
1 1 0
1 1 0.1
1 1 0.5
1 1 1
1 1 4.1
1 3 4.1
3 1 4.1
3 3 1
3 5 2
7 9 2.5
15 21 1.5
ROWS

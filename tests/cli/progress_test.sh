#!/usr/bin/env bash
# A long grid tells a person at a terminal how far it is, on standard error, and clears that line
# at the end; into a file it says nothing; the rows are the same either way.
#   progress_test.sh QUOTARA_CLI
set -euo pipefail
cli=$1
dir=$(mktemp -d)
trap 'rm -rf "$dir"' EXIT
args="power anova --solve power --groups 3 --f 0.25 --grid n=6:20005:1"

"$cli" $args >"$dir/plain.csv" 2>"$dir/plain.err"
if [ -s "$dir/plain.err" ]; then
    echo "standard error into a file heard: $(head -c 200 "$dir/plain.err")"
    exit 1
fi

# script(1) gives the command a terminal; without one here (no pseudo-terminals) the test skips.
if ! script -qec true /dev/null >/dev/null 2>&1; then
    echo "no pseudo-terminal: skipped"
    exit 77
fi
script -qec "'$cli' $args >'$dir/tty.csv'" "$dir/typescript" >/dev/null
cmp "$dir/plain.csv" "$dir/tty.csv"
for said in "quotara-cli: 4096 of 20000 points" "quotara-cli: 20000 of 20000 points"; do
    if ! grep -qF "$said" "$dir/typescript"; then
        echo "the terminal did not hear '$said'"
        exit 1
    fi
done
# The last word on the terminal clears the progress line.
if ! tr -d '\n' <"$dir/typescript" | grep -qF $'20000 of 20000 points\r\x1b[K'; then
    echo "the progress line was not cleared"
    exit 1
fi
echo "progress: shown on a terminal, silent into a file, the same rows"

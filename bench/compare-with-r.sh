#!/usr/bin/env bash
# Quotara beside R on the benchmark grid, in one run: ROUNDS rounds (3 unless given); in each,
# every row is timed in five batches of Quotara's taking turns with five of R's (both kept running
# on one CPU and answering row by row), so that the two meet the same machine speed, which moves
# by a fifth or more within a run here. Prints per row the range of each one's medians over the rounds and
# the range of their ratios (Quotara / R), as a Markdown table; then the a priori sample sizes,
# R's by pwr (r-cran-pwr) where installed and by uniroot on pf and qf otherwise.
#   bash bench/compare-with-r.sh [BUILD_DIR]      BUILD_DIR holds bench/grid_timing (build/)
# KEEP=DIR keeps each round's timings there.
set -euo pipefail
build=${1:-build}
rounds=${ROUNDS:-3}
here=$(cd "$(dirname "$0")" && pwd)
timing="$build/bench/grid_timing"
command -v Rscript >/dev/null || { echo "Rscript is needed" >&2; exit 1; }
[ -x "$timing" ] || { echo "$timing is missing: cmake --build $build --target grid_timing" >&2; exit 1; }

if [ -n "${KEEP:-}" ]; then
    work=$KEEP
    mkdir -p "$work"
else
    work=$(mktemp -d)
    trap 'rm -rf "$work"' EXIT
fi
"$timing" --list >"$work/rows.tsv"
"$timing" --list-apriori >"$work/apriori.tsv"
mapfile -t labels < <(cut -f1 "$work/rows.tsv" "$work/apriori.tsv")

# Both on one CPU: side by side on two, the same code here ran up to a third faster on one than
# on the other.
pin=()
command -v taskset >/dev/null && pin=(taskset -c "$(($(nproc) - 1))")
rm -f "$work/q.in" "$work/q.out" "$work/r.in" "$work/r.out"
mkfifo "$work/q.in" "$work/q.out" "$work/r.in" "$work/r.out"
"${pin[@]}" "$timing" --serve <"$work/q.in" >"$work/q.out" &
exec 3>"$work/q.in" 4<"$work/q.out"
"${pin[@]}" Rscript "$here/grid_timing.R" "$work/rows.tsv" "$work/apriori.tsv" --serve \
    <"$work/r.in" >"$work/r.out" &
exec 5>"$work/r.in" 6<"$work/r.out"

median5() { printf '%s\n' "$@" | sort -g | sed -n 3p; }

echo "load before: $(cut -d' ' -f1-3 /proc/loadavg)" >&2
for round in $(seq "$rounds"); do
    : >"$work/quotara.$round.tsv"
    : >"$work/r.$round.tsv"
    for i in "${!labels[@]}"; do
        q=() r=()
        for batch in 1 2 3 4 5; do
            echo $((i + 1)) >&3
            read -r -u 4 answer
            q+=("$answer")
            echo $((i + 1)) >&5
            read -r -u 6 answer
            r+=("$answer")
        done
        printf '%s\t%s\n' "${labels[i]}" "$(median5 "${q[@]}")" >>"$work/quotara.$round.tsv"
        printf '%s\t%s\n' "${labels[i]}" "$(median5 "${r[@]}")" >>"$work/r.$round.tsv"
    done
    echo "round $round done, load $(cut -d' ' -f1-3 /proc/loadavg)" >&2
done
exec 3>&- 5>&- 4<&- 6<&-
wait
rm -f "$work/q.in" "$work/q.out" "$work/r.in" "$work/r.out"

awk -F'\t' -v rounds="$rounds" '
    function range(lo, hi, digits) {
        return sprintf("%." digits "f", lo) (sprintf("%." digits "f", lo) == sprintf("%." digits "f", hi) ? "" : "–" sprintf("%." digits "f", hi))
    }
    FILENAME ~ /(rows|apriori).tsv$/ { order[++n] = $1; next }
    {
        # quotara.ROUND.tsv or r.ROUND.tsv
        base = FILENAME; sub(/.*\//, "", base); split(base, parts, ".")
        t[parts[1], $1, parts[2]] = $2
    }
    END {
        print "| value | Quotara µs | R µs | ratio |"
        print "|---|---:|---:|---:|"
        for (i = 1; i <= n; ++i) {
            label = order[i]
            qlo = rlo = xlo = 1e300; qhi = rhi = xhi = 0
            for (r = 1; r <= rounds; ++r) {
                q = t["quotara", label, r]; R = t["r", label, r]
                if (q < qlo) qlo = q; if (q > qhi) qhi = q
                if (R < rlo) rlo = R; if (R > rhi) rhi = R
                x = R > 0 ? q / R : 0
                if (x < xlo) xlo = x; if (x > xhi) xhi = x
            }
            printf "| %s | %s | %s | %s× |\n", label, range(qlo, qhi, 2), range(rlo, rhi, 2), range(xlo, xhi, 1)
        }
    }' "$work/rows.tsv" "$work/apriori.tsv" "$work"/quotara.*.tsv "$work"/r.*.tsv

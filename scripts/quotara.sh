#!/usr/bin/env bash
# One entry point for the README: `run` builds and starts Quotara, `test` builds and runs every
# test. Both install the missing Debian packages first.
set -euo pipefail
cd "$(dirname "$0")/.."

action=${1:-run}
build_dir=${QUOTARA_BUILD_DIR:-build}

bash scripts/install-deps.sh
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release
cmake --build "$build_dir" -j "$(nproc)"

case "$action" in
run)
    exec "$build_dir/ui/quotara"
    ;;
test)
    ctest --test-dir "$build_dir" --output-on-failure -j "$(nproc)"
    ;;
*)
    echo "usage: $0 run|test" >&2
    exit 2
    ;;
esac

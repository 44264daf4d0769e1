#!/usr/bin/env bash
# The README's entry point. Every action first installs the Debian packages that are missing.
#   run        build and start Quotara
#   test       build and run the whole test suite, the short fuzz runs included
#   sanitize   build with AddressSanitizer and UndefinedBehaviorSanitizer and run the test suite
#   fuzz       run every fuzz target for RUNS inputs (default 10,000,000)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc)

bash scripts/install-deps.sh

# Tests and CI build with warnings as errors; `run` does not, so that a newer compiler's new
# warning never keeps a user from starting the program.
build() { # DIR [cmake options...]
    local dir=$1
    shift
    cmake -S . -B "$dir" "$@"
    cmake --build "$dir" -j "$jobs"
}

# The fuzz targets need clang's libFuzzer; the rest of the project builds with the default compiler.
build_fuzz() {
    CC=clang CXX=clang++ build build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOTARA_FUZZ=ON \
        -DQUOTARA_WERROR=ON
}

case "${1:-run}" in
run)
    # Its own folder, so that switching between run and test rebuilds nothing.
    build build-run -DCMAKE_BUILD_TYPE=Release -DQUOTARA_WERROR=OFF -DBUILD_TESTING=OFF
    exec build-run/ui/quotara
    ;;
test)
    build build -DCMAKE_BUILD_TYPE=Release -DQUOTARA_WERROR=ON
    ctest --test-dir build --output-on-failure -j "$jobs"
    build_fuzz
    ctest --test-dir build-fuzz --output-on-failure -j "$jobs"
    ;;
sanitize)
    build build-sanitize -DCMAKE_BUILD_TYPE=RelWithDebInfo -DQUOTARA_SANITIZE=ON -DQUOTARA_WERROR=ON
    export LSAN_OPTIONS="suppressions=$PWD/tests/sanitizers/lsan.supp:print_suppressions=0"
    export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"
    ctest --test-dir build-sanitize --output-on-failure -j "$jobs"
    ;;
fuzz)
    build_fuzz
    for target in number_reader engine degrees_of_freedom; do
        mkdir -p "build-fuzz/fuzz/corpus/$target"
        "build-fuzz/fuzz/${target}_fuzz" -runs="${RUNS:-10000000}" -print_final_stats=1 \
            -artifact_prefix="build-fuzz/fuzz/$target-" \
            "build-fuzz/fuzz/corpus/$target" "fuzz/corpus/$target"
    done
    ;;
*)
    echo "usage: $0 run|test|sanitize|fuzz" >&2
    exit 2
    ;;
esac

#!/usr/bin/env bash
# Makes the README's screenshots again: the end-to-end run of the real window keeps its pictures.
# Usage: scripts/make-screenshots.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build}
bash tests/e2e/window_e2e.sh "$build/ui/quotara" docs/screenshots

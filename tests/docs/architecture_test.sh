#!/usr/bin/env bash
# README's architecture block must be what the build links, as scripts/architecture.sh reads it.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
documented=$(sed -n '/<!-- architecture -->/,/<!-- \/architecture -->/p' "$root/README.md" | grep -- ' -> ')
actual=$(bash "$root/scripts/architecture.sh")
if [ "$documented" != "$actual" ]; then
    echo "README's architecture block differs from the build's links:"
    diff <(echo "$documented") <(echo "$actual") || true
    exit 1
fi
echo "README's architecture block matches the build"

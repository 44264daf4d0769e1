#!/usr/bin/env bash
# The window's "How to read the result" is README's section of that name, word for word.
set -euo pipefail
root=$(cd "$(dirname "$0")/../.." && pwd)
python3 - "$root" <<'PY'
import sys
root = sys.argv[1]
help_text = open(f"{root}/resources/how-to-read-the-result.md").read().rstrip()
readme = open(f"{root}/README.md").read()
if help_text not in readme:
    sys.exit("resources/how-to-read-the-result.md is not README's section word for word")
# A user reads it in the window: it names the program's commands, never a developer's script.
for word in ("scripts/", ".sh", "bash "):
    if word in help_text:
        sys.exit(f"the help window names a developer's tool: {word!r}")
print("the help window's text is README's")
PY

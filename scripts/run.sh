#!/usr/bin/env bash
# Installs what is needed, builds the program (and only what it needs to run:
# no test, no benchmark) and starts Velmora.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh velmora_program
exec ./build/shell/velmora "$@"

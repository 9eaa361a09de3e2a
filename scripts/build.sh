#!/usr/bin/env bash
# Configures and builds Velmora in ./build: everything (the program, its
# tests and benchmarks), or only the targets named on the command line
# (scripts/run.sh: `velmora_program`, the program and its print module).
set -euo pipefail
cd "$(dirname "$0")/.."
# VELMORA_WERROR=ON in the environment turns warnings into errors (the CI
# build); unset, the build keeps what it was configured with.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo ${VELMORA_WERROR:+-DVELMORA_WERROR=$VELMORA_WERROR}
if [ $# -gt 0 ]; then
  cmake --build build --parallel "$(nproc)" --target "$@"
else
  cmake --build build --parallel "$(nproc)"
fi

#!/usr/bin/env bash
# Builds and runs every benchmark, each figure beside its floor (see bench/).
# Layer and floor runs alternate and medians are compared; on a busy machine
# run it twice and trust the ratios more than the times.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
for b in velmora_bench velmora_bench_workbook velmora_bench_imports velmora_bench_report velmora_bench_forms \
         velmora_bench_students velmora_bench_admission velmora_bench_membership; do
  echo "== $b"
  "build/bench/$b"
done

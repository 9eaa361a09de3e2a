#!/usr/bin/env bash
# Builds and runs every benchmark, each figure beside its floor (see bench/).
# Layer and floor runs alternate and medians are compared; on a busy machine
# run it twice and trust the ratios more than the times.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh >/dev/null
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# The start is measured on a display as well as offscreen: a private virtual
# display where none is set and Xvfb is there.
start() {
  if [ -z "${DISPLAY:-}" ] && command -v xvfb-run >/dev/null; then
    xvfb-run -a -s "-screen 0 1280x1024x24" build/bench/velmora_bench_start
  else
    build/bench/velmora_bench_start
  fi
}
echo "== velmora_bench_start"
start
# A desktop session has a message bus; a bare virtual display has none, and
# the toolkit's accessibility then tries to start one at the first window with
# text (the program does not where dbus-launch is missing; the reference window
# with a label does). Both figures are shown.
if [ -z "${DBUS_SESSION_BUS_ADDRESS:-}" ] && command -v dbus-run-session >/dev/null; then
  echo "== velmora_bench_start, under a session bus as on a desktop"
  export -f start
  dbus-run-session -- bash -c start
fi
for b in velmora_bench velmora_bench_workbook velmora_bench_imports velmora_bench_report velmora_bench_forms \
         velmora_bench_students velmora_bench_admission velmora_bench_membership velmora_bench_document_import \
         velmora_bench_competences velmora_bench_register velmora_bench_register_editor velmora_bench_cal3 \
         velmora_bench_cal4 velmora_bench_cal5 velmora_bench_competence_fronts velmora_bench_borderou \
         velmora_bench_europass_supplement velmora_bench_receipts velmora_bench_portfolio velmora_bench_result_import \
         velmora_bench_afc_import velmora_bench_transcript velmora_bench_register_exports; do
  echo "== $b"
  "build/bench/$b"
done
# The supplement of the level-3 and level-4 certificates, beside level 5's above.
for family in c3 c4; do
  echo "== velmora_bench_europass_supplement 30 $family"
  build/bench/velmora_bench_europass_supplement 30 "$family"
done
# The network mode at a school network's pace: every operation's round trips
# to the server, projected at 0.5 and 3 ms, beside the single station. On the
# server VELMORA_TEST_PG names, else on a private one started for it.
echo "== velmora_bench_network"
if [ -n "${VELMORA_TEST_PG:-}" ]; then
  build/bench/velmora_bench_network
else
  pgdir=$(mktemp -d /tmp/velmora-bench-pg.XXXXXX)
  chmod 755 "$pgdir"
  port=54429
  while (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
  (
    trap 'bash scripts/pg_server.sh stop "$pgdir/cluster"; rm -rf "$pgdir"' EXIT
    eval "export $(bash scripts/pg_server.sh start "$pgdir/cluster" "$port" | sed 's/^\([A-Z_]*\)=\(.*\)$/\1="\2"/')"
    build/bench/velmora_bench_network
  )
fi

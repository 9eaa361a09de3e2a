#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test headless, the network
# mode's against a private PostgreSQL server on loopback and the printing's
# against a private CUPS scheduler with a PDF queue, both started for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# Warnings as errors: a new warning fails the run.
VELMORA_WERROR=ON bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
pgdir=$(mktemp -d /tmp/velmora-pg.XXXXXX)
chmod 755 "$pgdir"
cupsdir=$(mktemp -d /tmp/velmora-cups.XXXXXX)
trap 'bash scripts/pg_server.sh stop "$pgdir/cluster"; rm -rf "$pgdir"; bash scripts/cups_server.sh stop "$cupsdir"; rm -rf "$cupsdir"' EXIT
port=54329
while (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
eval "export $(bash scripts/pg_server.sh start "$pgdir/cluster" "$port" | sed 's/^\([A-Z_]*\)=\(.*\)$/\1="\2"/')"
cups=$(bash scripts/cups_server.sh start "$cupsdir")
[ -n "$cups" ] && export VELMORA_TEST_CUPS="${cups#VELMORA_TEST_CUPS=}"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300

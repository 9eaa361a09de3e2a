#!/usr/bin/env bash
# Installs what is needed, builds, and runs every test headless, the network
# mode's against a private PostgreSQL server on loopback started for the run.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
bash scripts/build.sh
export QT_QPA_PLATFORM=offscreen
pgdir=$(mktemp -d /tmp/velmora-pg.XXXXXX)
chmod 755 "$pgdir"
trap 'bash scripts/pg_server.sh stop "$pgdir/cluster"; rm -rf "$pgdir"' EXIT
port=54329
while (echo >"/dev/tcp/127.0.0.1/$port") 2>/dev/null; do port=$((port + 1)); done
eval "export $(bash scripts/pg_server.sh start "$pgdir/cluster" "$port" | sed 's/^\([A-Z_]*\)=\(.*\)$/\1="\2"/')"
ctest --test-dir build --output-on-failure --parallel "$(nproc)" --timeout 300

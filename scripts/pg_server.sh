#!/usr/bin/env bash
# A private PostgreSQL server on loopback for the tests: a throw-away cluster
# with password logins and TLS, so the network mode is tested the way a school
# network runs it.
#   pg_server.sh start DIR [PORT]   prints the environment the tests read
#   pg_server.sh stop DIR
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?cluster folder}
port=${3:-54329}
bin=$(ls -d /usr/lib/postgresql/*/bin | sort -V | tail -1)
as_pg() {
  if [ "$(id -u)" = 0 ]; then runuser -u postgres -- "$@"; else "$@"; fi
}
case "$cmd" in
start)
  mkdir -p "$dir"
  [ "$(id -u)" = 0 ] && chown postgres: "$dir"
  as_pg "$bin/initdb" -D "$dir/db" -U postgres --auth-local=trust --auth-host=scram-sha-256 \
    -E UTF8 --locale=C.UTF-8 >"$dir/initdb.log"
  # A self-signed certificate: the client uses TLS when the server offers it.
  as_pg openssl req -new -x509 -days 30 -nodes -subj "/CN=localhost" \
    -keyout "$dir/db/server.key" -out "$dir/db/server.crt" >/dev/null 2>&1
  chmod 600 "$dir/db/server.key"
  cat >>"$dir/db/postgresql.conf" <<CONF
listen_addresses = '127.0.0.1'
port = $port
unix_socket_directories = '$dir'
ssl = on
max_connections = 200
CONF
  # fsync, synchronous_commit and full_page_writes keep their defaults (on):
  # a commit the station was told is saved survives an immediate stop, so a
  # test can tell a lost write from a kept one.
  as_pg "$bin/pg_ctl" -D "$dir/db" -l "$dir/server.log" -w start >/dev/null
  password=$(openssl rand -hex 16)
  as_pg "$bin/psql" -h "$dir" -p "$port" -U postgres -q -v ON_ERROR_STOP=1 <<SQL
CREATE ROLE velmora_test LOGIN PASSWORD '$password';
CREATE DATABASE velmora_test OWNER velmora_test;
SQL
  printf '127.0.0.1:%s:*:velmora_test:%s\n' "$port" "$password" >"$dir/pgpass"
  chmod 600 "$dir/pgpass"
  [ "$(id -u)" = 0 ] && chown root: "$dir/pgpass"
  echo "VELMORA_TEST_PG=host=127.0.0.1 port=$port dbname=velmora_test user=velmora_test passfile=$dir/pgpass"
  ;;
stop)
  [ -d "$dir/db" ] && as_pg "$bin/pg_ctl" -D "$dir/db" -m fast -w stop >/dev/null || true
  ;;
*) echo "start or stop" >&2; exit 2 ;;
esac

#!/usr/bin/env bash
# A private PostgreSQL server on loopback for the tests: a throw-away cluster
# with password logins and TLS, so the network mode is tested the way a school
# network runs it.
#   pg_server.sh start DIR [PORT]   prints the environment the tests read
#   pg_server.sh stop DIR           stops it at once (its clients' connections end)
#   pg_server.sh resume DIR         starts a stopped cluster again
#   pg_server.sh restart DIR        stops and starts it, as an administrator does
set -euo pipefail
cmd=${1:?start, stop, resume or restart}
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
  # A certificate authority of its own and the server's certificate signed by
  # it for the name "localhost" alone: a client that checks the certificate
  # (SSL=verify-full with the authority's file) connects to "localhost" and
  # is refused at "127.0.0.1", which the certificate does not name.
  as_pg openssl req -new -x509 -days 30 -nodes -subj "/CN=Velmora test CA" \
    -addext "basicConstraints=critical,CA:TRUE" -addext "keyUsage=critical,keyCertSign,cRLSign" \
    -keyout "$dir/ca.key" -out "$dir/root.crt" >/dev/null 2>&1
  as_pg openssl req -new -nodes -subj "/CN=localhost" \
    -keyout "$dir/db/server.key" -out "$dir/server.csr" >/dev/null 2>&1
  printf 'subjectAltName=DNS:localhost\n' >"$dir/server.ext"
  as_pg openssl x509 -req -in "$dir/server.csr" -CA "$dir/root.crt" -CAkey "$dir/ca.key" -CAcreateserial \
    -days 30 -extfile "$dir/server.ext" -out "$dir/db/server.crt" >/dev/null 2>&1
  chmod 600 "$dir/db/server.key"
  chmod 644 "$dir/root.crt"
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
  printf '%s:%s:*:velmora_test:%s\n' 127.0.0.1 "$port" "$password" localhost "$port" "$password" >"$dir/pgpass"
  chmod 600 "$dir/pgpass"
  [ "$(id -u)" = 0 ] && chown root: "$dir/pgpass"
  echo "VELMORA_TEST_PG=host=127.0.0.1 port=$port dbname=velmora_test user=velmora_test passfile=$dir/pgpass sslrootcert=$dir/root.crt"
  ;;
stop)
  [ -d "$dir/db" ] && as_pg "$bin/pg_ctl" -D "$dir/db" -m fast -w stop >/dev/null || true
  ;;
resume)
  as_pg "$bin/pg_ctl" -D "$dir/db" -l "$dir/server.log" -w start >/dev/null
  ;;
restart)
  as_pg "$bin/pg_ctl" -D "$dir/db" -l "$dir/server.log" -m fast -w restart >/dev/null
  ;;
*) echo "start, stop, resume or restart" >&2; exit 2 ;;
esac

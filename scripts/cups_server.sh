#!/usr/bin/env bash
# A private CUPS scheduler for the tests, with one PDF queue: the print tests
# send a page to it by name and read the PDF the queue wrote.
#   cups_server.sh start DIR   prints the environment the tests read
#   cups_server.sh stop DIR
# The scheduler listens on a socket in DIR only (no network port), keeps its
# configuration, spool, logs and the PDFs in DIR, and runs as root, which the
# PDF backend needs. That backend reads its settings from /etc/cups only, by
# the name of the queue's instance: the instance gets a name of its own for the
# run, and its file goes again at the stop. Without root nothing starts and the
# print-system tests skip.
set -euo pipefail
cmd=${1:?start or stop}
dir=${2:?folder}
case "$cmd" in
start)
  if [ "$(id -u)" != 0 ]; then
    echo "cups_server.sh: not root, no print system for the tests" >&2
    exit 0
  fi
  for tool in cupsd lpadmin; do
    command -v "$tool" >/dev/null || { echo "cups_server.sh: $tool missing" >&2; exit 0; }
  done
  backend=/usr/lib/cups/backend/cups-pdf
  ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_noopt.ppd
  if [ ! -x "$backend" ] || [ ! -f "$ppd" ]; then
    echo "cups_server.sh: printer-driver-cups-pdf missing" >&2
    exit 0
  fi
  # The filters run as lp and must reach the spool under DIR.
  chmod 755 "$dir"
  mkdir -p "$dir/etc/ppd" "$dir/spool/tmp" "$dir/cache" "$dir/state" "$dir/log" "$dir/out" "$dir/pdfspool"
  instance="velmora-$(basename "$dir" | tr -c 'A-Za-z0-9\n' '-')-$$"
  queue="velmora_pdf"
  cat >"$dir/etc/cupsd.conf" <<CONF
Listen $dir/cups.sock
Browsing No
BrowseLocalProtocols none
WebInterface No
DefaultAuthType None
LogLevel info
MaxJobs 50
<Location />
  Order allow,deny
  Allow localhost
</Location>
<Location /admin>
  Order allow,deny
  Allow localhost
</Location>
<Policy default>
  <Limit All>
    Order allow,deny
    Allow localhost
  </Limit>
</Policy>
CONF
  cat >"$dir/etc/cups-files.conf" <<CONF
ServerRoot $dir/etc
RequestRoot $dir/spool
TempDir $dir/spool/tmp
CacheDir $dir/cache
StateDir $dir/state
AccessLog $dir/log/access_log
ErrorLog $dir/log/error_log
PageLog $dir/log/page_log
Printcap $dir/printcap
User lp
Group lp
SystemGroup root
FileDevice No
CONF
  cat >"/etc/cups/cups-pdf-$instance.conf" <<CONF
Out $dir/out
Spool $dir/pdfspool
Log $dir/log
LogType 3
Label 0
CONF
  echo "$instance" >"$dir/instance"
  cupsd -f -c "$dir/etc/cupsd.conf" -s "$dir/etc/cups-files.conf" >"$dir/log/cupsd.out" 2>&1 &
  echo $! >"$dir/cupsd.pid"
  for _ in $(seq 100); do
    [ -S "$dir/cups.sock" ] && break
    sleep 0.1
  done
  [ -S "$dir/cups.sock" ] || { echo "cups_server.sh: the scheduler did not start" >&2; cat "$dir/log/cupsd.out" >&2; exit 1; }
  # The page goes to PostScript through poppler's cairo renderer, which keeps
  # the text readable in the PDF the queue writes back.
  CUPS_SERVER="$dir/cups.sock" lpadmin -p "$queue" -E -v "cups-pdf:/$instance" -P "$ppd" \
    -o pdftops-renderer-default=pdftocairo 2>/dev/null
  echo "VELMORA_TEST_CUPS=server=$dir/cups.sock queue=$queue out=$dir/out"
  ;;
stop)
  if [ -f "$dir/cupsd.pid" ]; then
    pid=$(cat "$dir/cupsd.pid")
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 50); do kill -0 "$pid" 2>/dev/null || break; sleep 0.1; done
    rm -f "$dir/cupsd.pid"
  fi
  if [ -f "$dir/instance" ]; then
    rm -f "/etc/cups/cups-pdf-$(cat "$dir/instance").conf"
    rm -f "$dir/instance"
  fi
  ;;
*) echo "start or stop" >&2; exit 2 ;;
esac

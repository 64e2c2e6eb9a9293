#!/usr/bin/env bash
# SPDX-License-Identifier: GPL-3.0-or-later
# A print queue for the printing tests: "start DIR" starts the CUPS scheduler when it
# is not running, adds a cups-pdf queue that writes its PDFs into DIR/out and makes
# it the default printer; "stop DIR" takes all of that back. When the machine has no
# CUPS (or it cannot be started), start says so and leaves no DIR/ready file: the
# printing tests then skip their print-queue runs. Needs root to add a queue.
set -u

action="${1:-}"
dir="${2:-}"
queue="${3:-comptelot-test}"
if [ -z "$action" ] || [ -z "$dir" ]; then
  echo "usage: $0 start|stop DIR [QUEUE]" >&2
  exit 2
fi

unset PRINTER LPDEST
conf="/etc/cups/cups-pdf-$queue.conf"
ppd=/usr/share/ppd/cups-pdf/CUPS-PDF_opt.ppd

scheduler_running() {
  lpstat -r 2>/dev/null | grep -q 'scheduler is running'
}

skip() {
  echo "print queue not available: $*" >&2
  exit 0
}

start() {
  mkdir -p "$dir/out"
  rm -f "$dir/ready" "$dir/out"/*
  for tool in cupsd lpadmin lpstat; do
    command -v "$tool" >/dev/null 2>&1 || PATH="$PATH:/usr/sbin" command -v "$tool" >/dev/null 2>&1 ||
      skip "$tool is not installed"
  done
  export PATH="$PATH:/usr/sbin"
  [ -e /usr/lib/cups/backend/cups-pdf ] && [ -e "$ppd" ] || skip "cups-pdf is not installed"
  [ "$(id -u)" -eq 0 ] || skip "adding a queue needs root"

  if ! scheduler_running; then
    mkdir -p /run/cups
    setsid cupsd -f </dev/null >/dev/null 2>&1 &
    echo $! >"$dir/cupsd.pid"
    for _ in $(seq 1 100); do
      scheduler_running && break
      sleep 0.1
    done
    scheduler_running || skip "the CUPS scheduler does not start"
  fi

  # The default destination before ours, given back by stop.
  lpstat -d 2>/dev/null | sed -n 's/^system default destination: //p' >"$dir/previous-default"

  lpadmin -x "$queue" >/dev/null 2>&1 || true
  printf 'Out %s\nAnonDirName %s\nLabel 0\n' "$dir/out" "$dir/out" >"$conf"
  chmod 0644 "$conf"
  chmod 0777 "$dir/out"
  # cups-pdf reads its own configuration file only for a URI without a final slash;
  # pdftocairo gives PDFs whose text can be read back.
  lpadmin -p "$queue" -v "cups-pdf:/$queue" -P "$ppd" \
    -o pdftops-renderer-default=pdftocairo -o printer-error-policy=abort-job -E ||
    skip "the queue cannot be added"
  lpadmin -d "$queue" || skip "the queue cannot be made the default printer"
  echo "$queue" >"$dir/ready"
  echo "print queue $queue ready, PDFs in $dir/out" >&2
}

stop() {
  export PATH="$PATH:/usr/sbin"
  rm -f "$dir/ready"
  if command -v lpadmin >/dev/null 2>&1; then
    lpadmin -x "$queue" >/dev/null 2>&1 || true
    if [ -s "$dir/previous-default" ]; then
      lpadmin -d "$(cat "$dir/previous-default")" >/dev/null 2>&1 || true
    fi
  fi
  rm -f "$conf" "$dir/previous-default"
  # The scheduler this script started stops with it, unless another build's test
  # queue still uses it.
  if [ -s "$dir/cupsd.pid" ] && ! lpstat -p 2>/dev/null | grep -q '^printer comptelot-test'; then
    pid="$(cat "$dir/cupsd.pid")"
    kill "$pid" 2>/dev/null || true
    for _ in $(seq 1 50); do
      kill -0 "$pid" 2>/dev/null || break
      sleep 0.1
    done
  fi
  rm -f "$dir/cupsd.pid"
  exit 0
}

case "$action" in
  start) start ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR [QUEUE]" >&2; exit 2 ;;
esac

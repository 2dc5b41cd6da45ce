# Shared by the attack tables: fresh pool-servers, one at a time, and what they hold in memory.
# Sourced, not run, with the table's own arguments: TOOL PORT POOL_SERVER... [-- ATTACK...]. It sets
# attack_tool, port and servers, and leaves the attacks named after "--" as the positional parameters.

attack_tool=$1
port=$2
shift 2
servers=""
while [ $# -gt 0 ] && [ "$1" != "--" ]; do servers="$servers $1"; shift; done
if [ $# -gt 0 ]; then shift; fi

# lowest COMMAND...: runs it after everything else, as an attacker on a machine of its own would be: at nice 19,
# in a session of its own whose scheduling group is at nice 19 too. The system shares the processors between
# sessions before it shares them between the processes of one, so a niced attacker in the server's session
# would still thin out the server's share.
lowest() { setsid -w sh -c 'echo 19 > /proc/self/autogroup 2> /dev/null; exec nice -n 19 "$0" "$@"' "$@"; }

# rss PID FIELD: a field of the process's status (VmRSS:, VmHWM:), in MiB.
rss() { awk -v f="$2" '$1 == f { printf "%.0f", $2 / 1024 }' "/proc/$1/status"; }

# start_server SERVER PORT: starts it on data of its own and waits until it serves; sets data and pid.
start_server() {
  data=$(mktemp -d)
  "$1" --port "$2" --data "$data" > "$data/log" 2>&1 &
  pid=$!
  while ! grep -q "Serving" "$data/log"; do
    if ! kill -0 "$pid" 2> /dev/null; then
      cat "$data/log"
      exit 1
    fi
    sleep 0.1
  done
}

# stop_server: stops the last one started and removes its data.
stop_server() {
  kill "$pid"
  wait "$pid" 2> /dev/null || true
  rm -rf "$data"
}

# await_ready PID: waits until the attacker started in the background, writing to $data/attack, says it is
# ready, or has ended.
await_ready() {
  while ! grep -q "ready" "$data/attack" && kill -0 "$1" 2> /dev/null; do sleep 0.1; done
}

# report_attack PID SPEC SERVER WITHOUT DURING [NOTE]: waits for the attacker to end, then for $after seconds,
# prints what the client got without and during the attack, the attacker's own lines and the server's
# memory, and stops the server.
report_attack() {
  wait "$1" || true
  peak=$(rss "$pid" VmHWM:)
  sleep "$after"
  echo "== $2 against $3"
  echo "  without: $4"
  echo "  during:  $5"
  if [ -n "${6:-}" ]; then echo "  $6"; fi
  grep -v ready "$data/attack" | sed 's/^/  /'
  echo "  server peak $peak MiB; ${after} s after: $(rss "$pid" VmRSS:) MiB"
  stop_server
}

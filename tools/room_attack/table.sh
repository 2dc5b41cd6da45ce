#!/bin/sh
# Runs each attack of room-attack against fresh pool-servers, one of each build given, beside a normal
# client (`room-attack probe`) in a process of its own, and prints what the client got without and with
# the attack, the server's peak memory, its memory a minute after, and whether a newcomer was served.
#
#   tools/room_attack/table.sh ROOM_ATTACK PORT POOL_SERVER... [-- ATTACK...]
#
# PORT and the one after it are used by each server in turn.
set -eu
. "$(dirname "$0")/../attack_servers.sh"
attacks=${*:-"fanout fanout:2 flood lobby events fill-connections fill-list fill-properties fill-rooms"}
rooms_port=$((port + 1))
after=${ROOM_ATTACK_AFTER:-60}

for spec in $attacks; do
  name=${spec%%:*}
  addresses=1
  [ "$spec" != "$name" ] && addresses=${spec#*:}
  for server in $servers; do
    start_server "$server" "$port"
    quiet=$("$attack_tool" probe --port "$rooms_port" --seconds 6)
    "$attack_tool" "$name" --port "$rooms_port" --pid "$pid" --addresses "$addresses" --seconds 12 \
      > "$data/attack" 2>&1 &
    attacker=$!
    await_ready "$attacker"
    busy=$("$attack_tool" probe --port "$rooms_port" --seconds 6)
    newcomer=""
    case $name in fill-*) newcomer=$("$attack_tool" newcomer --port "$rooms_port") ;; esac
    report_attack "$attacker" "$spec" "$server" "$quiet" "$busy" "$newcomer"
  done
done

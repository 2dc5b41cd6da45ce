#!/bin/sh
# Runs attacks of backend-attacks against fresh pool-servers, one of each build given, beside a normal
# player (`backend-attacks bystander`) in a process of its own, and prints what the player got without and
# with the attack, the server's peak memory and its memory a minute after the attack ends. The attacker runs
# after everything else on the machine (`lowest`), as one on a machine of its own would.
#
#   tools/backend_table.sh BACKEND_ATTACKS PORT POOL_SERVER... [-- ATTACK[:COUNT]...]
#
# PORT and the one after it are used by each server in turn.
set -eu
. "$(dirname "$0")/attack_servers.sh"
attacks=${*:-"loads:8 saves:4 saves:32 saves:96 accounts:100 places:157"}
after=${BACKEND_ATTACK_AFTER:-60}
seconds=${BACKEND_ATTACK_SECONDS:-12}

for spec in $attacks; do
  name=${spec%%:*}
  count=${spec#*:}
  for server in $servers; do
    start_server "$server" "$port"
    quiet=$("$attack_tool" bystander "$port" 8)
    case $name in
      places) lowest "$attack_tool" places "$port" "$pid" "$count" 5000 "$seconds" > "$data/attack" 2>&1 & ;;
      accounts) lowest "$attack_tool" accounts "$port" "$pid" "$count" "$seconds" 1 > "$data/attack" 2>&1 & ;;
      *) lowest "$attack_tool" "$name" "$port" "$pid" "$count" "$seconds" 0 > "$data/attack" 2>&1 & ;;
    esac
    attacker=$!
    await_ready "$attacker"
    busy=$("$attack_tool" bystander "$port" $((seconds - 4)))
    report_attack "$attacker" "$spec" "$server" "$quiet" "$busy"
  done
done

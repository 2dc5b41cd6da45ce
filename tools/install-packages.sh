#!/usr/bin/env bash
# Installs the missing Debian packages of the named groups of packages.txt.
set -euo pipefail

list=$(dirname "$0")/packages.txt
missing=()
for group in "$@"; do
  for package in $(awk -v want="[$group]" '/^\[/ { on = ($0 == want); next } on && /^[a-z]/' "$list"); do
    if [ "$(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null)" != installed ]; then
      missing+=("$package")
    fi
  done
done
[ ${#missing[@]} -gt 0 ] || exit 0

if ! command -v apt-get >/dev/null; then
  echo "This is not Debian, so nothing is installed. The build needs the equivalents of: ${missing[*]}"
  exit 0
fi

echo "Installing missing Debian packages: ${missing[*]}"
as_root=()
[ "$(id -u)" = 0 ] || as_root=(sudo)
"${as_root[@]}" apt-get update -qq
"${as_root[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends "${missing[@]}"

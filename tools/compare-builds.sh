#!/usr/bin/env bash
# Shows that a shot does not depend on optimisation, processor or locale: builds tools/replay in three ways and
# compares the raw state of the recorded runs at every step.
set -euo pipefail

cd "$(dirname "$0")/.."
out=build-compare
sources=(src/fixedpoint/math/*.cpp src/fixedpoint/physics[23]d/*.cpp tools/replay/replay.cpp)
launcher=$(command -v ccache || true)

# build NAME COMPILER FLAG...
build() {
  local name=$1 compiler=$2
  shift 2
  rm -rf "${out:?}/$name"
  for source in "${sources[@]}"; do mkdir -p "$out/$name/$(dirname "$source")"; done
  printf '%s\n' "${sources[@]}" | xargs -P "${JOBS:-$(nproc)}" -I{} \
    $launcher "$compiler" -std=c++20 -ffp-contract=off -Isrc -Itests "$@" -c {} -o "$out/$name/{}.o"
  local objects=("${sources[@]/#/$out/$name/}")
  "$compiler" "$@" "${objects[@]/%/.o}" -o "$out/$name/replay"
}

# compare DESCRIPTION COMMAND...
compare() {
  local description=$1
  shift
  "$@" >"$out/actual.txt"
  if ! cmp -s "$out/expected.txt" "$out/actual.txt"; then
    local first
    first=$(diff "$out/expected.txt" "$out/actual.txt" | grep -m 1 '^[<>]' | cut -d: -f1 | cut -c3- || true)
    echo "$description differs from g++ -O0, first at: $first" >&2
    exit 1
  fi
  echo "$description agrees with g++ -O0 at all $(wc -l <"$out/actual.txt") steps"
}

build unoptimised g++ -O0
build optimised g++ -O2
build arm64 aarch64-linux-gnu-g++ -O2 -static

# The machine need not have such a locale installed.
mkdir -p "$out/locales"
[ -d "$out/locales/de_DE.UTF-8" ] || localedef -i de_DE -f UTF-8 "$out/locales/de_DE.UTF-8"

"$out/unoptimised/replay" >"$out/expected.txt"
[ -s "$out/expected.txt" ] || { echo "The replay printed nothing" >&2; exit 1; }
compare "g++ -O2" "$out/optimised/replay"
compare "ARM64" qemu-aarch64 "$out/arm64/replay"
compare "A decimal-comma locale" env LOCPATH="$out/locales" LC_ALL=de_DE.UTF-8 "$out/optimised/replay" --comma-locale

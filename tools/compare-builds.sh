#!/usr/bin/env bash
# Shows that a shot does not depend on optimisation, compiler, processor, word size or locale. Builds two replays
# in every way below and compares their output, the raw state at every step, with that of g++ -O0:
#   tools/replay/replay        the engine's sample worlds (the number and the 2D and 3D worlds alone)
#   tools/replay/table_replay  game shots on the real table: the table's scene and tuning, the balls' spin,
#                              follow-through, stun, cushions, pockets, the ball in hand and the aim assist
# The table is built from the game's own sources. Only the parts that draw, play sound or reach the system
# (window, pictures, glyphs, sound, encryption, stored settings, HTTP, XML) are stand-ins, in
# tools/replay/stand_ins, because the other processors have no such libraries; the replay never calls them.
set -euo pipefail

cd "$(dirname "$0")/.."
out=build-compare
launcher=$(command -v ccache || true)
jobs=${JOBS:-$(nproc)}
version=$(sed -n 's/^project(LumenPool VERSION \([0-9.]*\).*/\1/p' CMakeLists.txt)

engine_sources=(src/fixedpoint/math/*.cpp src/fixedpoint/physics[23]d/*.cpp tools/replay/replay.cpp)
# What the table's code links: the game's folders, the table's scene and the platform, less what is replaced.
mapfile -t table_sources < <(
  find src/platform src/fixedpoint src/servicelib src/services src/startup src/session src/profile src/config \
    src/device src/table src/match src/economy src/social src/ui src/scenes/table -name '*.cpp' |
    grep -vxFf tools/replay/stand_ins/replaced.txt | sort
  ls tools/replay/table_replay.cpp tools/replay/stand_ins/*.cpp
)

# build NAME COMPILER FLAG...: both replays, each source compiled once into build-compare/NAME/.
build() {
  local name=$1 compiler=$2
  shift 2
  local sources=("${engine_sources[@]}" "${table_sources[@]}")
  for source in "${sources[@]}"; do mkdir -p "$out/$name/$(dirname "$source")"; done
  # Other processors' compilers look for the header-only libraries after their own system headers.
  printf '%s\n' "${sources[@]}" | sort -u | xargs -P "$jobs" -I{} \
    $launcher "$compiler" -std=c++20 -ffp-contract=off -Isrc -Itests -Itools/replay/stand_ins \
    -idirafter /usr/include -DFMT_HEADER_ONLY -DLUMEN_VERSION="\"$version\"" "$@" -c {} -o "$out/$name/{}.o"
  local engine=("${engine_sources[@]/#/$out/$name/}") table=("${table_sources[@]/#/$out/$name/}")
  rm -f "$out/$name/table.a"
  ar rcs "$out/$name/table.a" "${table[@]/%/.o}"
  "$compiler" "$@" "${engine[@]/%/.o}" -o "$out/$name/replay"
  # A static program that could resolve host names warns that it needs the machine's C library for that.
  "$compiler" "$@" "$out/$name/tools/replay/table_replay.cpp.o" "$out/$name/table.a" -pthread \
    -o "$out/$name/table_replay" 2>&1 | { grep -v -e 'getaddrinfo' -e 'in function .asio::' || true; } >&2
  # Only the two programs are kept: the compiler's cache holds the objects, and six copies fill a small disk.
  rm -rf "$out/$name/src" "$out/$name/tools" "$out/$name/table.a"
}

# compare DESCRIPTION PROGRAM COMMAND...: PROGRAM's output against that of g++ -O0.
compare() {
  local description=$1 program=$2
  shift 2
  "$@" >"$out/$program.actual.txt" 2>"$out/$program.log"
  if ! cmp -s "$out/$program.expected.txt" "$out/$program.actual.txt"; then
    local first
    first=$(diff "$out/$program.expected.txt" "$out/$program.actual.txt" | grep -m 1 '^[<>]' | cut -d: -f1 |
      cut -c3- || true)
    echo "$description differs from g++ -O0 in $program, first at: $first" >&2
    exit 1
  fi
  local steps
  steps=$(grep -c -E '(step|in hand) [0-9]+:' "$out/$program.actual.txt")
  echo "$description agrees with g++ -O0 at all $steps steps of $program"
}

# compare_both DESCRIPTION BUILD [RUNNER...] [-- ARGUMENT...]
compare_both() {
  local description=$1 name=$2
  shift 2
  local runner=() arguments=()
  while (($#)) && [ "$1" != -- ]; do runner+=("$1") && shift; done
  (($#)) && shift && arguments=("$@")
  for program in replay table_replay; do
    compare "$description" "$program" "${runner[@]}" "$out/$name/$program" "${arguments[@]}"
  done
}

build unoptimised g++ -O0
build optimised g++ -O2
build clang clang++ -O2
# -Wno-psabi: notes that older GCCs passed some arguments differently on ARM, which concerns no code here.
build arm64 aarch64-linux-gnu-g++ -O2 -static -Wno-psabi
# i686 rounds floats in SSE registers, as x86-64 and every x86 phone do, not in the x87's longer ones.
build i686 i686-linux-gnu-g++ -O2 -msse2 -mfpmath=sse -static
build armhf arm-linux-gnueabihf-g++ -O2 -static -Wno-psabi

# The machine need not have such a locale installed.
mkdir -p "$out/locales"
[ -d "$out/locales/de_DE.UTF-8" ] || localedef -i de_DE -f UTF-8 "$out/locales/de_DE.UTF-8"

for program in replay table_replay; do
  "$out/unoptimised/$program" >"$out/$program.expected.txt" 2>"$out/$program.log"
  [ -s "$out/$program.expected.txt" ] || { echo "$program printed nothing" >&2; exit 1; }
done
compare_both "g++ -O2" optimised
compare_both "clang -O2" clang
compare_both "ARM64" arm64 qemu-aarch64
compare_both "i686" i686 qemu-i386
compare_both "armhf" armhf qemu-arm
compare_both "A decimal-comma locale" optimised env LOCPATH="$out/locales" LC_ALL=de_DE.UTF-8 -- --comma-locale

#!/usr/bin/env bash
# Usage: tools/fuzz.sh [SECONDS [TARGET...]]
#
# Runs each of fuzz/TARGET_fuzz.cpp under libFuzzer, on one core. Only the targets and the sources listed in
# fuzz/instrumented.txt are compiled by clang, with coverage and the sanitizers; the rest is linked from the
# ordinary build. A finding is saved in build/fuzz/, and "build/fuzz/TARGET FILE" repeats it.
set -euo pipefail
cd "$(dirname "$0")/.."

seconds=${1:-120}
targets=("${@:2}")
[ ${#targets[@]} -gt 0 ] || mapfile -t targets < <(basename -s _fuzz.cpp fuzz/*_fuzz.cpp)
export out=build/fuzz
export sanitizers="-fsanitize=fuzzer,address,undefined -fno-sanitize=vptr,function -fno-sanitize-recover=all"
mapfile -t instrumented < <(sed -n 's|^[a-z]|src/&|p' fuzz/instrumented.txt)
mkdir -p $out/objects

object_of() { echo "$out/objects/${1//\//-}.o"; }
compile() { ccache clang++ -std=c++20 -w -gline-tables-only $sanitizers -DFMT_SHARED -Isrc -c "$1" -o "$(object_of "$1")"; }
export -f object_of compile
printf '%s\n' "${instrumented[@]}" fuzz/*.cpp | xargs -P "${JOBS:-$(nproc)}" -n 1 bash -c 'compile "$0"'

shared=()
for source in fuzz/target.cpp fuzz/examples.cpp "${instrumented[@]}"; do shared+=("$(object_of "$source")"); done
libraries=$(pkg-config --libs sdl2 SDL2_image SDL2_mixer imgui freetype2 libcurl pugixml fmt libcrypto sqlite3)

# The names that the readers look for.
grep -oh '"[A-Za-z_0-9]\+"' "${instrumented[@]}" | sort -u >$out/words.txt

for target in "${targets[@]}"; do
  echo "== $target"
  clang++ -fuse-ld=mold $sanitizers -o "$out/$target" "$(object_of "fuzz/${target}_fuzz.cpp")" "${shared[@]}" \
    build/src/liblumen_{game,fixedpoint,simulation,platform,server,core}.a $libraries
  mkdir -p "$out/corpus/$target"
  if ! "$out/$target" -max_total_time="$seconds" -timeout=10 -print_funcs=0 -entropic=0 -dict=$out/words.txt \
    -artifact_prefix="$out/$target-" "$out/corpus/$target" 2>"$out/$target.log"; then
    tail -n 60 "$out/$target.log"
    exit 1
  fi
  grep DONE "$out/$target.log"
done

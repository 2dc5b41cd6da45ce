#!/bin/sh
# Turns a sound recipe into a mono WAV file: build_sound.sh RECIPE OUTPUT
#
# A recipe has one line for each run of notes (times in seconds; pitches in hertz or by name, "-" is a rest):
#   INSTRUMENT START STEP LENGTH VOLUME PITCH...
# and may also have:
#   layer START VOLUME SOX-EFFECTS...   a voice of its own making
#   finish SOX-EFFECTS...               applied to the mix
#   loop SECONDS                        folds what rings past that time onto the start, so it repeats cleanly
#   peak DECIBELS                       the level of the result (default -3)
set -euf

recipe=$1
output=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
layers=
count=0
finish=
loop=
peak=-3

# -R makes noise repeatable, so that every build gives the same sound.
run_sox() { sox -R -V1 "$@"; }

layer() {
  count=$((count + 1))
  layer_start=$1
  layers="$layers -v $2 $work/$count.wav"
  shift 2
  # Each layer is made quiet, so that no number of them can clip when added; the level is set at the end.
  run_sox -r 44100 -c 1 -n -b 32 "$work/$count.wav" "$@" vol 0.03 rate 44100 pad "$layer_start"
}

# Instruments take START LENGTH VOLUME PITCH. A logarithmic fade is how a struck thing dies away, and a partial
# made by speeding the note up dies sooner, as real ones do.
partial() { layer "$1" "$3" synth "$2" sine "$4" fade l 0 "$2" "$2" fade t "$5" speed "$6" vol "$7"; }
tone() { partial "$@" 0.0002 1 1; }
noise() { layer "$1" "$3" synth "$2" whitenoise vol 0.5 bandpass "$4" 0.9q fade l 0 "$2" "$2"; }
keys() { partial "$@" 0.006 1 1; partial "$@" 0.012 2 0.3; partial "$@" 0.012 4 0.06; }
bell() { partial "$@" 0.002 1 1; partial "$@" 0.002 2 0.35; partial "$@" 0.002 3.01 0.2; }
metal() { partial "$@" 0.0005 1 1; partial "$@" 0.0005 1.73 0.6; partial "$@" 0.0005 2.33 0.4; }
horn() { layer "$1" "$3" synth "$2" sawtooth "$4" vol 0.5 lowpass 1800 fade q 0.025 "$2" 0.08; }
swell() { layer "$1" "$3" synth "$2" triangle "$4" vol 0.7 lowpass 900 fade h 1 "$2" 1.5; }

play_notes() {
  instrument=$1 start=$2 step=$3 length=$4 volume=$5
  shift 5
  for pitch; do
    [ "$pitch" = - ] || "$instrument" "$start" "$length" "$volume" "$pitch"
    start=$(LC_ALL=C awk "BEGIN { print $start + $step }")
  done
}

while read -r word rest; do
  case $word in
    '' | '#'*) ;;
    layer) layer $rest ;;
    finish) finish=$rest ;;
    loop) loop=$rest ;;
    peak) peak=$rest ;;
    tone | noise | keys | bell | metal | horn | swell) play_notes "$word" $rest ;;
    *) echo "$recipe: unknown instrument $word" >&2; exit 1 ;;
  esac
done <"$recipe"

[ "$count" -eq 1 ] || layers="-m $layers"
run_sox $layers "$work/mix.wav" $finish
if [ -n "$loop" ]; then
  run_sox "$work/mix.wav" "$work/head.wav" pad 0 "$loop" trim 0 "$loop"
  run_sox "$work/mix.wav" "$work/tail.wav" pad 0 "$loop" trim "$loop" "$loop"
  run_sox -m "$work/head.wav" "$work/tail.wav" "$work/mix.wav"
fi
run_sox "$work/mix.wav" -b 16 -t wav "$output" gain -n "$peak"

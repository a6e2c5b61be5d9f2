#!/usr/bin/env bash
# Makes one of the games' packaged sound effects with sox and encodes it with lame:
#   make_sound.sh correct|wrong|empty|click OUT.mp3
set -euo pipefail
kind=$1
out=$2
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
rate=44100

note() {  # note FILE FREQUENCY START_SECONDS LENGTH_SECONDS
  sox -n -r $rate -c 1 "$1" synth "$4" sine "$2" sine "$(awk "BEGIN { print $2 * 2 }")" \
    remix 1 fade q 0.004 "$4" "$(awk "BEGIN { print $4 - 0.01 }")" vol 0.6 pad "$3" 0
}

case $kind in
  correct)
    # A bright rising chime: C6 E6 G6 C7, each ringing on under the next.
    note "$work/1.wav" 1046.50 0.00 0.45
    note "$work/2.wav" 1318.51 0.08 0.45
    note "$work/3.wav" 1567.98 0.16 0.45
    note "$work/4.wav" 2093.00 0.24 0.55
    sox -m "$work"/[1-4].wav "$work/chime.wav" reverb 25 norm -3
    ;;
  wrong)
    # A soft low buzz falling by a fourth.
    sox -n -r $rate -c 1 "$work/a.wav" synth 0.22 square 196 vol 0.35 lowpass 700 fade q 0.01 0.22 0.06
    sox -n -r $rate -c 1 "$work/b.wav" synth 0.34 square 147 vol 0.35 lowpass 600 fade q 0.01 0.34 0.18
    sox "$work/a.wav" "$work/b.wav" "$work/chime.wav" norm -9
    ;;
  empty)
    # Silence, a tenth of a second.
    sox -n -r $rate -c 1 "$work/chime.wav" trim 0 0.1
    ;;
  click)
    # A short bright click, the pronunciation exercise's stand-in for a recording that did not load.
    sox -n -r $rate -c 1 "$work/chime.wav" synth 0.07 pluck 1400 fade q 0.001 0.07 0.05 norm -3
    ;;
  *)
    echo "make_sound.sh: unknown sound \"$kind\"" >&2
    exit 2
    ;;
esac
mkdir -p "$(dirname "$out")"
lame --quiet -b 128 "$work/chime.wav" "$out.part"
mv "$out.part" "$out"

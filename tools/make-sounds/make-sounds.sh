#!/usr/bin/env bash
# Synthesises the game's interface sounds, the level jingle and the camera
# shutter, and writes them under assets/AutoBundles/Audio/Sound/UISound/.
# The music and the ambience loops are composed by compose-music.py.
# Needs sox with MP3 support (Debian: bash scripts/setup.sh --content-tools).
# Rerunnable; every sound is made from tones and filtered noise only.
set -euo pipefail
cd "$(dirname "$0")/../.."

command -v sox >/dev/null || { echo "make-sounds: sox is needed (apt-get install sox libsox-fmt-mp3)" >&2; exit 1; }
sox -h | grep -q 'FILE FORMATS:.* mp3' || { echo "make-sounds: sox lacks MP3 support (apt-get install libsox-fmt-mp3)" >&2; exit 1; }

UI=assets/AutoBundles/Audio/Sound/UISound
mkdir -p "$UI"
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

RATE=44100
SOX="sox -R -q"   # -R: repeatable noise and dither

# tone OUT LEN WAVE FREQ ATTACK DECAY_START GAIN_DB [extra effects...]
# One note: a waveform with a short attack and a fade to silence.
tone() {
    local out=$1 len=$2 wave=$3 freq=$4 attack=$5 gain=$6
    shift 6
    $SOX -n -r $RATE -c 1 -b 16 "$out" synth "$len" "$wave" "$freq" \
        fade q "$attack" 0 "$(awk "BEGIN{print $len*0.85}")" gain "$gain" "$@"
}

# bell OUT LEN FREQ GAIN_DB: a soft bell (sine with a quiet octave and twelfth
# overtone) with a fast attack and an exponential-like decay.
bell() {
    local out=$1 len=$2 freq=$3 gain=$4
    $SOX -n -r $RATE -c 1 -b 16 "$out" synth "$len" sine "$freq" sine "$(awk "BEGIN{print $freq*2}")" \
        sine "$(awk "BEGIN{print $freq*3}")" remix 1v0.7,2v0.2,3v0.1 \
        fade h 0.004 0 "$(awk "BEGIN{print $len-0.01}")" gain "$gain"
}

# place OUT START IN: IN delayed by START seconds.
place() { $SOX "$3" "$1" pad "$2" 0; }

# mix OUT IN...: sums the inputs (sox scales each by 1/n, so nothing clips)
# and normalises the sum to -3 dB.
mix() {
    local out=$1
    shift
    if [ $# -eq 1 ]; then
        $SOX "$1" "$out" norm -3
        return
    fi
    $SOX -m "$@" "$out" norm -3
}

# freq NOTE: frequency of a note name such as C5 or F#4 (A4 = 440 Hz).
freq() {
    awk -v n="$1" 'BEGIN{
        split("C C# D D# E F F# G G# A A# B", names, " ");
        name = substr(n, 1, length(n) - 1); oct = substr(n, length(n)) + 0;
        for (i = 1; i <= 12; i++) if (names[i] == name) idx = i - 1;
        printf "%.3f", 440 * 2 ^ ((idx - 9 + (oct - 4) * 12) / 12);
    }'
}

# finish IN OUT TAIL FADE_OUT NORM_DB EFFECTS...: adds TAIL seconds of room,
# runs the effects (the reverb tail rings into the room), then fades the end
# and normalises. The fade is a second pass because sox cannot place a fade
# at the end of a reverb's output in the same chain.
finish() {
    local in=$1 out=$2 tail=$3 fadeout=$4 normdb=$5
    shift 5
    $SOX "$in" "$out.wet.wav" pad 0 "$tail" "$@"
    $SOX "$out.wet.wav" "$out" fade q 0 0 "$fadeout" norm "$normdb"
}

ogg() { $SOX "$1" -C "${3:-3}" "$2"; }

# --- button click: a short, soft wooden tick -------------------------------
tone "$WORK/click_a.wav" 0.05 sine 1320 0.002 -4 lowpass 4000
tone "$WORK/click_b.wav" 0.03 sine 2640 0.001 -14
$SOX -n -r $RATE -c 1 -b 16 "$WORK/click_n.wav" synth 0.012 pinknoise fade q 0.001 0 0.008 gain -22 highpass 2000
mix "$WORK/click.wav" "$WORK/click_a.wav" "$WORK/click_b.wav" "$WORK/click_n.wav"
$SOX "$WORK/click.wav" "$WORK/click_out.wav" gain -6 fade q 0 0 0.02
ogg "$WORK/click_out.wav" "$UI/btn_click.ogg"

# --- right answer: a bright rising major third and fifth --------------------
bell "$WORK/r1.wav" 0.45 "$(freq C6)" -3
bell "$WORK/r2.wav" 0.45 "$(freq E6)" -3
bell "$WORK/r3.wav" 0.70 "$(freq G6)" -3
place "$WORK/r2p.wav" 0.08 "$WORK/r2.wav"
place "$WORK/r3p.wav" 0.16 "$WORK/r3.wav"
mix "$WORK/right_dry.wav" "$WORK/r1.wav" "$WORK/r2p.wav" "$WORK/r3p.wav"
finish "$WORK/right_dry.wav" "$WORK/right.wav" 0.25 0.15 -4 gain -4 reverb 30 50 40
ogg "$WORK/right.wav" "$UI/right.ogg"

# --- wrong answer: two low, rounded falling notes ---------------------------
tone "$WORK/w1.wav" 0.16 triangle "$(freq D#4)" 0.006 -4 lowpass 1200
tone "$WORK/w2.wav" 0.28 triangle "$(freq C4)" 0.006 -4 lowpass 1000
place "$WORK/w2p.wav" 0.15 "$WORK/w2.wav"
mix "$WORK/wrong_dry.wav" "$WORK/w1.wav" "$WORK/w2p.wav"
finish "$WORK/wrong_dry.wav" "$WORK/wrong.wav" 0.15 0.08 -5 reverb 20 50 30
ogg "$WORK/wrong.wav" "$UI/wrong.ogg"

# --- question appears: a gentle two-note chime, rising a fourth -------------
bell "$WORK/q1.wav" 0.40 "$(freq A5)" -3
bell "$WORK/q2.wav" 0.60 "$(freq D6)" -3
place "$WORK/q2p.wav" 0.12 "$WORK/q2.wav"
mix "$WORK/q_dry.wav" "$WORK/q1.wav" "$WORK/q2p.wav"
finish "$WORK/q_dry.wav" "$WORK/question.wav" 0.2 0.15 -5 tremolo 7 20 reverb 40 50 50
ogg "$WORK/question.wav" "$UI/question.ogg"

# --- window opens: a soft airy swish with a small pop on top ----------------
$SOX -n -r $RATE -c 1 -b 16 "$WORK/swish.wav" synth 0.22 pinknoise \
    fade h 0.09 0 0.12 sinc 600-3500 gain -10
tone "$WORK/pop.wav" 0.12 sine "$(freq E6)" 0.003 -6
$SOX -n -r $RATE -c 1 -b 16 "$WORK/pop_bend.wav" synth 0.12 sine 700:1400 fade q 0.003 0 0.1 gain -9
place "$WORK/popp.wav" 0.08 "$WORK/pop.wav"
place "$WORK/popbp.wav" 0.06 "$WORK/pop_bend.wav"
mix "$WORK/window_dry.wav" "$WORK/swish.wav" "$WORK/popp.wav" "$WORK/popbp.wav"
finish "$WORK/window_dry.wav" "$WORK/window.wav" 0.1 0.08 -5 reverb 20 50 30
ogg "$WORK/window.wav" "$UI/window.ogg"

# --- hint arrives: a quick sparkling arpeggio -------------------------------
hint_parts=()
i=0
for n in E6 G#6 B6 E7 B6 E7; do
    bell "$WORK/h$i.wav" 0.35 "$(freq $n)" -4
    place "$WORK/hp$i.wav" "$(awk "BEGIN{print $i*0.06}")" "$WORK/h$i.wav"
    hint_parts+=("$WORK/hp$i.wav")
    i=$((i + 1))
done
mix "$WORK/hint_dry.wav" "${hint_parts[@]}"
finish "$WORK/hint_dry.wav" "$WORK/hint.wav" 0.35 0.3 -6 reverb 50 50 70
ogg "$WORK/hint.wav" "$UI/hint.ogg"

# --- level passed: a short fanfare ending on a held major chord -------------
jingle_parts=()
i=0
for tone in "C5 0.00" "E5 0.12" "G5 0.24" "C6 0.36" "G5 0.55" "C6 0.67"; do
    set -- $tone
    bell "$WORK/j$i.wav" 0.5 "$(freq "$1")" -3
    place "$WORK/jp$i.wav" "$2" "$WORK/j$i.wav"
    jingle_parts+=("$WORK/jp$i.wav")
    i=$((i + 1))
done
for n in C5 E5 G5 C6 E6; do
    bell "$WORK/jc_$n.wav" 1.3 "$(freq $n)" -6
    place "$WORK/jcp_$n.wav" 0.85 "$WORK/jc_$n.wav"
    jingle_parts+=("$WORK/jcp_$n.wav")
done
$SOX -n -r $RATE -c 1 -b 16 "$WORK/jbass.wav" synth 1.3 triangle "$(freq C3)" fade h 0.01 0 1.0 gain -8 lowpass 600
place "$WORK/jbassp.wav" 0.85 "$WORK/jbass.wav"
jingle_parts+=("$WORK/jbassp.wav")
mix "$WORK/jingle_dry.wav" "${jingle_parts[@]}"
finish "$WORK/jingle_dry.wav" "$WORK/level_passed.wav" 0.4 0.4 -4 gain -4 reverb 50 50 80
ogg "$WORK/level_passed.wav" "$UI/level_passed.ogg"

# --- camera shutter: two short mechanical clicks ----------------------------
$SOX -n -r $RATE -c 1 -b 16 "$WORK/sh1.wav" synth 0.025 whitenoise fade q 0.0005 0 0.02 sinc 1500-9000 gain -4
$SOX -n -r $RATE -c 1 -b 16 "$WORK/sh1t.wav" synth 0.03 sine 320 fade q 0.001 0 0.025 gain -10
$SOX -n -r $RATE -c 1 -b 16 "$WORK/sh2.wav" synth 0.04 whitenoise fade q 0.0005 0 0.032 sinc 1000-7000 gain -6
$SOX -n -r $RATE -c 1 -b 16 "$WORK/sh2t.wav" synth 0.04 sine 220 fade q 0.001 0 0.035 gain -10
place "$WORK/sh2p.wav" 0.09 "$WORK/sh2.wav"
place "$WORK/sh2tp.wav" 0.09 "$WORK/sh2t.wav"
mix "$WORK/shutter_dry.wav" "$WORK/sh1.wav" "$WORK/sh1t.wav" "$WORK/sh2p.wav" "$WORK/sh2tp.wav"
finish "$WORK/shutter_dry.wav" "$WORK/shutter.wav" 0.05 0.05 -4 reverb 10 50 20
$SOX "$WORK/shutter.wav" -C 96 "$UI/camera_shutter.mp3"

ls -l "$UI"

#!/bin/bash
# Makes every sound of the game from scratch with sox and writes them to content/sounds/ as small mono
# Ogg Vorbis files. The same sox gives the same files: -R seeds the noise generators and the encoder.
#
# Where the sound director's slots (content/templates/SoundManager.json) find them:
#   Music music_loop        AmbianceMusic city_ambiance     Status_Complete car_end
#   Status_Crash crash_1, crash_2, crash_3                  TrafficLight_Red green_light (OnGreenLight
#   plays that slot)   TrafficLight_Green green_light   Car_Black_Enter car_enter (both never played,
#   filled so that no slot is empty)   Car_White_Enter car_enter    Car_White_Move car_pass
#   Vehicle_Train train   Vehicle_Train_Hit train_hit   Vehicle_Long_Train long_train
#   Vehicle_Tram tram     Vehicle_Tram_Hit tram_hit     Vehicle_Plane plane   Vehicle_Plane_Hit plane_hit
#   UIForward ui_forward  UIBackward ui_backward  UIClaim coins   Success level_won   Failure level_lost
#   GameComplete game_complete;  key and garage are there for the key pickup and the garage windows.
# Straight movers play theirs through MoverSounds in their level: forklift and forklift_hit (Level9).
#
# Loudness: every effect is brought to a target RMS level for its role (beds lower than effects, frequent
# small sounds a little lower than rare big ones) with its peak kept at or below -1 dBFS; the table at
# the end lists peak and RMS of each file and the script fails if anything comes near clipping.
set -eu

cd "$(dirname "$0")/../.."
OUT=content/sounds
RATE=22050      # of the files; sounds are made at 44.1 kHz (pluck needs it) and resampled
WORK_RATE=44100
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT

SOX="sox -R -V1"
RAW="-r $WORK_RATE -b 32 -e floating-point"

calc() { awk "BEGIN { printf \"%.4f\", $* }"; }

# tone OUT DURATION CHANNEL-SPECS... [-- EFFECTS...]: one or more synth tones mixed to mono.
tone() {
    local out=$1 dur=$2
    shift 2
    local specs=() effects=()
    while [ $# -gt 0 ] && [ "$1" != "--" ]; do specs+=("$1"); shift; done
    [ $# -gt 0 ] && shift
    effects=("$@")
    local channels=0 i
    for i in "${specs[@]}"; do
        case $i in sine|square|triangle|sawtooth|trapezium|exp|noise|whitenoise|pinknoise|brownnoise|pluck)
            channels=$((channels + 1)) ;;
        esac
    done
    $SOX $RAW -c "$channels" -n "$WORK/$out.wav" synth "$dur" "${specs[@]}" remix - ${effects[@]+"${effects[@]}"}
}

# bell OUT SEMITONES-FROM-A4 DURATION: a struck, softly decaying bell-like note.
bell() {
    local out=$1 semi=$2 dur=$3
    $SOX $RAW -c 3 -n "$WORK/$out.wav" synth "$dur" sine "%$semi" sine "%$((semi + 12))" sine "%$((semi + 19))" \
        remix 1v0.75,2v0.2,3v0.05 fade l 0.004 "$dur" "$(calc "$dur - 0.004")"
}

# pluck OUT SEMITONES DURATION: a soft plucked string, half pure tone and well filtered to keep it round.
pluck() {
    local out=$1 semi=$2 dur=$3
    $SOX $RAW -c 2 -n "$WORK/$out.wav" synth "$dur" pluck "%$semi" sine "%$semi" remix 1v0.6,2v0.4 \
        lowpass 2400 lowpass 2400 fade l 0.003 "$dur" "$(calc "$dur - 0.003")"
}

# at OUT OFFSET IN: IN delayed by OFFSET seconds.
at() { $SOX "$WORK/$3.wav" "$WORK/$1.wav" pad "$2"; }

# mix OUT IN...: the inputs played together.
mix() {
    local out=$1
    shift
    if [ $# -eq 1 ]; then
        cp "$WORK/$1.wav" "$WORK/$out.wav"
        return
    fi
    local inputs=() i
    for i in "$@"; do inputs+=("$WORK/$i.wav"); done
    $SOX -m "${inputs[@]}" "$WORK/$out.wav"
}

# join OUT IN...: the inputs one after another.
join() {
    local out=$1
    shift
    local inputs=() i
    for i in "$@"; do inputs+=("$WORK/$i.wav"); done
    $SOX "${inputs[@]}" "$WORK/$out.wav"
}

# finish NAME IN TARGET-RMS-DB [QUALITY]: levels IN to the target RMS (peak at most -1 dBFS) and encodes.
finish() {
    local name=$1 in=$2 target=$3 quality=${4:-3}
    local stats rms peak gain
    stats=$(sox "$WORK/$in.wav" -n stats 2>&1)
    rms=$(echo "$stats" | awk '/^RMS lev dB/ { print $4 }')
    peak=$(echo "$stats" | awk '/^Pk lev dB/ { print $4 }')
    gain=$(calc "$target - ($rms)")
    if awk "BEGIN { exit !($peak + $gain > -1.0) }"; then
        gain=$(calc "-1.0 - ($peak)")
    fi
    $SOX "$WORK/$in.wav" -r $RATE -c 1 -C "$quality" "$OUT/$name.ogg" gain "$gain"
}

rm -f "$OUT"/*.ogg

# --- Interface -------------------------------------------------------------------------------------
tone ui_forward 0.07 sine 700-1150 -- fade q 0.003 0.07 0.045 lowpass 4000
finish ui_forward ui_forward -22

tone ui_backward 0.08 sine 1050-620 -- fade q 0.003 0.08 0.05 lowpass 4000
finish ui_backward ui_backward -22

bell coin_a 19 0.32
bell coin_b 26 0.4
bell coin_c 31 0.3
at coin_b2 0.07 coin_b
at coin_c2 0.14 coin_c
mix coins coin_a coin_b2 coin_c2
finish coins coins -20

for n in 15 19 22 27; do bell "key_$n" "$n" 0.45; done
at key_19b 0.07 key_19
at key_22b 0.14 key_22
at key_27b 0.21 key_27
mix key_notes key_15 key_19b key_22b key_27b
$SOX "$WORK/key_notes.wav" "$WORK/key.wav" pad 0 0.35 reverb 40 50 60
finish key key -20

tone garage_sweep 0.7 sine 220-660 -- tremolo 14 60 lowpass 1800 fade q 0.05 0.7 0.15
tone garage_rattle 0.7 brownnoise -- lowpass 900 tremolo 14 80 fade q 0.05 0.7 0.2 gain -6
for n in 15 19 22; do bell "garage_$n" "$n" 0.8; done
mix garage_chord garage_15 garage_19 garage_22
at garage_chord2 0.6 garage_chord
mix garage garage_sweep garage_rattle garage_chord2
finish garage garage -19

# --- Level end and game end --------------------------------------------------------------------------
for n in 3 7 10; do pluck "won_$n" "$n" 0.3; bell "wonb_$n" "$n" 0.3; done
pluck won_15 15 0.9
bell wonb_15 15 0.9
i=0
for n in 3 7 10 15; do
    mix "won_note_$n" "won_$n" "wonb_$n"
    at "won_at_$n" "$(calc "$i * 0.12")" "won_note_$n"
    i=$((i + 1))
done
mix won_notes won_at_3 won_at_7 won_at_10 won_at_15
$SOX "$WORK/won_notes.wav" "$WORK/level_won.wav" pad 0 0.3 reverb 30 50 50
finish level_won level_won -18

i=0
for n in -2 -6 -9; do
    dur=0.34
    [ "$n" = -9 ] && dur=0.9
    tone "lost_$n" "$dur" triangle "%$n" -- lowpass 1800 fade q 0.01 "$dur" "$(calc "$dur * 0.8")"
    at "lost_at_$n" "$(calc "$i * 0.3")" "lost_$n"
    i=$((i + 1))
done
mix level_lost_dry lost_at_-2 lost_at_-6 lost_at_-9
$SOX "$WORK/level_lost_dry.wav" "$WORK/level_lost.wav" pad 0 0.2 reverb 30 50 50
finish level_lost level_lost -19

i=0
for n in 3 7 10; do
    tone "fan_$n" 0.16 triangle "%$n" -- lowpass 2500 fade q 0.005 0.16 0.04
    at "fan_at_$n" "$(calc "$i * 0.15")" "fan_$n"
    i=$((i + 1))
done
tone fan_chord 1.6 triangle %3 triangle %7 triangle %10 triangle %15 -- lowpass 2500 fade q 0.02 1.6 1.0
at fan_chord_at 0.45 fan_chord
mix game_complete_dry fan_at_3 fan_at_7 fan_at_10 fan_chord_at
$SOX "$WORK/game_complete_dry.wav" "$WORK/game_complete.wav" pad 0 0.3 reverb 40 50 60
finish game_complete game_complete -18

# --- Cars and lights ---------------------------------------------------------------------------------
bell green_a 10 0.32
bell green_b 15 0.4
at green_b2 0.12 green_b
mix green_light green_a green_b2
finish green_light green_light -21

bell end_a 22 0.3
bell end_b 27 0.35
at end_b2 0.06 end_b
mix car_end end_a end_b2
finish car_end car_end -21

tone car_enter 0.4 pinknoise -- highpass 300 lowpass 2600 fade q 0.28 0.4 0.12
finish car_enter car_enter -26

tone pass_air 0.3 pinknoise -- lowpass 1400 fade q 0.06 0.3 0.22
tone pass_hum 0.3 sine 150-105 -- fade q 0.06 0.3 0.22 gain -4
mix car_pass pass_air pass_hum
finish car_pass car_pass -25

# crash VARIANT LENGTH LOWPASS THUMP-FROM THUMP-TO: a soft-edged impact, body noise and a low thump.
crash() {
    local v=$1 len=$2 lp=$3 from=$4 to=$5
    tone "crash_noise_$v" "$len" pinknoise -- lowpass "$lp" fade l 0.002 "$len" "$(calc "$len - 0.002")"
    tone "crash_body_$v" "$len" brownnoise -- lowpass 600 fade l 0.002 "$len" "$(calc "$len - 0.002")"
    tone "crash_thump_$v" 0.3 sine "$from-$to" -- fade q 0.002 0.3 0.28
    tone "crash_metal_$v" 0.5 sine 523 sine 1244 -- fade l 0.002 0.5 0.49 gain -10
}
crash 1 0.6 2500 90 40
mix crash_1 crash_noise_1 crash_body_1 crash_thump_1 crash_metal_1
finish crash_1 crash_1 -17

crash 2 0.8 1800 70 35
bell glass_a 31 0.2
bell glass_b 34 0.2
at glass_b2 0.05 glass_b
mix glass glass_a glass_b2
$SOX "$WORK/glass.wav" "$WORK/glass_at.wav" pad 0.04 gain -8
mix crash_2 crash_noise_2 crash_body_2 crash_thump_2 glass_at
finish crash_2 crash_2 -17

crash 3 0.5 3000 110 50
mix crash_3 crash_noise_3 crash_body_3 crash_thump_3 crash_metal_3
finish crash_3 crash_3 -17

# --- Extra vehicles ----------------------------------------------------------------------------------
# horn OUT LENGTH: a two- or three-tone train horn over a rumble.
horn() {
    local out=$1 len=$2
    shift 2
    tone "${out}_horn" "$len" "$@" -- lowpass 1300 tremolo 5 8 fade q 0.08 "$len" 0.35
    tone "${out}_rumble" "$len" brownnoise -- lowpass 220 fade q 0.3 "$len" 0.4
    mix "$out" "${out}_horn" "${out}_rumble"
}
horn train 1.2 sawtooth %-6 sawtooth %-3
finish train train -19
horn long_train 2.2 sawtooth %-6 sawtooth %-3 sawtooth %1
finish long_train long_train -19

# clang OUT: an inharmonic metal strike with a thump.
clang() {
    local out=$1
    shift
    tone "${out}_ring" 0.9 "$@" -- fade l 0.002 0.9 0.89
    tone "${out}_hit" 0.3 brownnoise -- lowpass 700 fade l 0.002 0.3 0.29
    mix "$out" "${out}_ring" "${out}_hit"
}
clang train_hit sine 196 sine 523 sine 887 sine 1410
finish train_hit train_hit -18
clang tram_hit sine 247 sine 659 sine 1046 sine 1760
finish tram_hit tram_hit -18

bell tram_a 15 0.5
at tram_b 0.22 tram_a
mix tram tram_a tram_b
finish tram tram -20

tone plane_roar 2.4 pinknoise -- lowpass 1500 fade q 1.0 2.4 1.2
tone plane_whine 2.4 sine 2100-1500 -- fade q 1.0 2.4 1.2 gain -14
mix plane plane_roar plane_whine
finish plane plane -21

tone boom_body 1.0 brownnoise -- lowpass 300 fade l 0.003 1.0 0.99
tone boom_low 0.6 sine 60-30 -- fade q 0.003 0.6 0.55
mix plane_hit boom_body boom_low
finish plane_hit plane_hit -17

# A forklift's reversing beeper, three beeps, and the dull knock of a car against its mast.
tone beep_on 0.18 square 1040 -- lowpass 3000 fade l 0.005 0.18 0.01 gain -6
tone beep_off 0.14 sine 0 -- gain -60
join forklift beep_on beep_off beep_on beep_off beep_on
finish forklift forklift -22
clang forklift_hit sine 131 sine 349 sine 611 sine 977
finish forklift_hit forklift_hit -18

# --- Beds: music and ambiance ------------------------------------------------------------------------
# Four chords, C G Am F, two seconds each, played twice with two arpeggio patterns: a 16 s loop whose
# every bar starts and ends the same way, so the seam does not show.
chord_pad=("-9 -5 -2" "-14 -10 -7" "-12 -9 -5" "-16 -12 -9")
chord_bass=(-21 -26 -24 -28)
chord_arp=("3 7 10 15" "-2 2 5 10" "0 3 7 12" "-4 0 3 8")
patterns=("1 2 3 4 3 2 1 2" "4 3 2 3 1 2 3 4")
bars=()
for p in 0 1; do
    for c in 0 1 2 3; do
        bar="bar_${p}_$c"
        set -- ${chord_pad[$c]}
        tone "${bar}_pad" 2 sine "%$1" sine "%$2" sine "%$3" -- fade q 0.08 2 0.25 gain -9
        tone "${bar}_bass" 2 triangle "%${chord_bass[$c]}" -- lowpass 400 fade q 0.02 2 0.6 gain -5
        read -r -a arp <<<"${chord_arp[$c]}"
        notes=()
        for k in ${patterns[$p]}; do
            pluck "${bar}_n${#notes[@]}" "${arp[$((k - 1))]}" 0.25
            notes+=("${bar}_n${#notes[@]}")
        done
        join "${bar}_arp" "${notes[@]}"
        mix "$bar" "${bar}_pad" "${bar}_bass" "${bar}_arp"
        bars+=("$bar")
    done
done
join music_loop "${bars[@]}"
finish music_loop music_loop -24 2

# Distant traffic: a low rumble and a little air, slowly swelling twice per loop.
tone amb_rumble 8 brownnoise -- lowpass 450 gain -2
tone amb_air 8 pinknoise -- highpass 1500 lowpass 5000 gain -14
mix amb_mix amb_rumble amb_air
$SOX "$WORK/amb_mix.wav" "$WORK/city_ambiance.wav" tremolo 0.25 25
finish city_ambiance city_ambiance -30 1

# --- Check -------------------------------------------------------------------------------------------
printf '%-16s %8s %8s %8s %8s\n' file seconds "peak dB" "RMS dB" bytes
status=0
for f in "$OUT"/*.ogg; do
    stats=$(sox "$f" -n stats 2>&1)
    peak=$(echo "$stats" | awk '/^Pk lev dB/ { print $4 }')
    rms=$(echo "$stats" | awk '/^RMS lev dB/ { print $4 }')
    printf '%-16s %8s %8s %8s %8s\n' "$(basename "$f" .ogg)" "$(soxi -D "$f")" "$peak" "$rms" "$(stat -c %s "$f")"
    if awk "BEGIN { exit !($peak > -0.3) }"; then
        echo "$f: peak $peak dBFS is too close to clipping" >&2
        status=1
    fi
done
exit $status

#!/usr/bin/env bash
# Runs each case with raskelt-cli and with raskelt-cli.js, each in a folder of its own, and
# checks that both write the same files, the same standard output and error, and exit alike.
# Usage: identity.sh NATIVE_CLI CLI_JS
set -euo pipefail
NATIVE="$(realpath "$1")"
SCRIPT="$(realpath "$2")"
ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
FX="$ROOT/tests/fixtures"
DV=/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf
SERIF=/usr/share/fonts/truetype/dejavu/DejaVuSerif.ttf
T1=/usr/share/groff/1.22.4/font/devps/freeeuro.pfa
WOFF="$ROOT/fuzz/corpus/font/dejavu-sans-mono-digits.woff"
WORK="$(mktemp -d)"
trap 'rm -rf "$WORK"' EXIT
umask 022
gzip -n -c "$FX/raskelt-inject-8.pcf" >"$WORK/inject.pcf.gz"
printf 'not a font\n' >"$WORK/bad.ttf"
bzip2 -c "$FX/raskelt-inject-8.pcf" >"$WORK/inject.pcf.bz2"
cp "$ROOT/fuzz/corpus/font/dejavu-sans-upper.ttf" "$WORK/upper.ttf"
woff2_compress "$WORK/upper.ttf" >/dev/null 2>&1
# A bitmap font whose empty 8000 x 65 glyphs would take FreeType 2.6 GB: refused alike.
awk 'BEGIN {
    print "STARTFONT 2.1\nFONT -raskelt-Huge-medium-r-normal--65-480-96-96-c-80-iso10646-1"
    print "SIZE 48 96 96\nFONTBOUNDINGBOX 8000 65 0 0\nSTARTPROPERTIES 2"
    print "FONT_ASCENT 60\nFONT_DESCENT 5\nENDPROPERTIES\nCHARS 40001"
    print "STARTCHAR A\nENCODING 65\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8 1 0 0\nBITMAP\nFF\nENDCHAR"
    for (i = 0; i < 40000; ++i)
        print "STARTCHAR g" i "\nENCODING -1\nSWIDTH 500 0\nDWIDTH 8 0\nBBX 8000 65 0 0\nBITMAP\nENDCHAR"
    print "ENDFONT"
}' >"$WORK/huge.bdf"
printf 'TEMP = 25 \xc2\xb0C\nNEXT = \xe2\x86\x92 \\x80?\\x3F?\n' >"$WORK/ui.txt"
UI="$WORK/ui.txt"
PCFGZ="$WORK/inject.pcf.gz"
BAD="$WORK/bad.ttf"

# One case a line: the arguments of one run, or of several runs joined by " ;; ".
CASES=(
    "--font-file $DV -o t.c"
    "--font-file $DV -s 10 --charset central-european -o t.c"
    "--font-file $DV -s 10 --charset cyrillic -o t.c"
    "--font-file $DV -s 10 --charset greek -o t.c"
    "--font-file $DV -s 10 --charset turkish -o t.c"
    "--font-file $DV -s 10 --charset hebrew -o t.c"
    "--font-file $DV -s 10 --charset arabic -o t.c"
    "--font-file $DV -s 10 --charset baltic -o t.c"
    "--font-file $DV -s 10 --charset vietnamese -o t.c"
    "--font-file $DV -s 10 --charset thai -o t.c"
    "--font-file $SERIF -s 11 -m portrait -o t.c"
    "--font-file $SERIF -s 11 -t root -o t.c"
    "--font-file $DV -s 9 -m portrait -t root -o t.c"
    "--font-file $DV -s 13 --hinting auto -o t.c"
    "--font-file $DV -s 13 --hinting none -o t.c"
    "--font-file $DV -s 12 --threshold 100 -o t.c"
    "--font-file $DV -s 120 --threshold 128 -o t.c"
    "--font-file $SERIF -s 120 --threshold 40 --hinting none -r 0x41-0x7A -o t.c"
    "--font-file $DV -s 258 -r 0x88-0x8A -o t.c"
    "--font-file $DV -s 300 -r 0x55-0x57 -o t.c"
    "--font-file $DV -s 500 -r 0x4D-0x4F -o t.c"
    "--font-file $DV -s 1000 -r 0x56-0x57 -o t.c"
    "--font-file $DV -s 12 --embolden 0.5 -o t.c"
    "--font-file $SERIF -s 20 --embolden 1.25 --hinting none -m portrait -o t.c"
    "--font-file $DV -s 14 -bi --underline --strikeout -o t.c"
    "--font-file $DV -p 20 -o t.c"
    "--font-file $DV -r 0x30-0x39 --symbol digits -o t.c"
    "--font-file $FX/raskelt-test-12.bdf -o t.c"
    "--font-file $FX/raskelt-tall-17.bdf -m portrait -t root -o t.c"
    "--font-file $FX/raskelt-inject-8.pcf -o t.c"
    "--font-file $PCFGZ -o t.c"
    "--font-file $T1 -s 16 -o t.c"
    "--font-file $WOFF -s 14 -o t.c"
    "--font-file $WORK/upper.woff2 -s 14 -o t.c"
    "--font-file $WORK/inject.pcf.bz2 -o t.c"
    "--font-file $FX/raskelt-test-12.bdf --fallback-file $DV -o t.c"
    "--font-file $DV -s 12 --map 0x80-0x83=U+2190 --map 0xA0=U+263A -o t.c"
    "--font-file $FX/raskelt-symbols-12.bdf --map 0x80=U+2192 --fallback-file $DV -o t.c"
    "--font-file $DV -s 10 --glyphs 0x41=#.#/.#./#.# --glyphs 0x42=##/## -o t.c"
    "--font-file $DV -s 8 -r 0x41-0x43 --glyphs 0x41=##########/##########/##########/##########/##########/##########/##########/##########/##########/##########/########## -o t.c"
    "--font-file $DV -s 12 --preview p.png -o t.c"
    "--font-file $FX/raskelt-test-12.bdf --preview p.png"
    "--font-file $DV -s 12 --sample Hello,\\ world --display 128x64 --zoom 2 --preview s.png -o t.c"
    "--font-file $DV -s 16 --charset thai --sample \\x --preview s.png"
    "--font-file $DV -s 10 --symbol tbl -o -"
    "--font-file $DV -s 9 --hinting auto --map 0x80=U+2192 --save-project p.json ;; --project p.json -o t.c ;; --project p.json --embolden 0.25 --save-project q.json"
    "--font-file $DV --save-project -"
    "--help"
    "--version"
    "--nope"
    "--font-file $DV -s 0 -o t.c"
    "--font-file $DV --embolden x -o t.c"
    "--font-file $DV --charset klingon -o t.c"
    "--font-file $WORK/none.ttf -o t.c"
    "--font-file $BAD -o t.c"
    "--font-file $WORK/huge.bdf -o t.c"
    "--font-file $DV -o missing/t.c"
    "--font-file $DV -o t.c --preview t.c"
    "--font-file $DV -o -"
    "--font-file $DV -s 7 -o t.c ;; --font-file $DV -s 9 -o t.c --preview p.png"
    "--font-file $DV --save-project p.json ;; --project p.json -o p.json"
    "--font-file $DV -o t.c --fallback-file t.c"
    "--font-file $DV -s 10 -t root --strings $UI --header t.h -o t.c"
    "--font-file $DV -s 10 --strings $UI --strings-range pack --header t.h -o t.c"
    "--font-file $FX/raskelt-test-12.bdf --strings $UI -o t.c"
    "--font-file $DV -s 10 --strings $UI --header t.h -o t.c ;; --font-file $DV -s 10 --strings $UI --header t.h -o t.c --check ;; --font-file $DV -s 11 --strings $UI --header t.h -o t.c --check"
    "--import $FX/import/notes_portrait_xmem.c -m landscape -o t.c ;; --import t.c --save-project p.json ;; --project p.json -o t.c"
    "--font-file $DV -s 9 -r 0x41-0x62 --preview p.png ;; --import p.png -o t.c"
    "--import $FX/import/grey-alpha-2x1.png --import-cell 3x5 --import-gap 1 --import-first 0x49 -o t.c"
    "--import $FX/import/grey-alpha-2x1.png --import-cell 4x5 -o t.c"
    "--import $FX/import/notes_portrait_xmem.c --import-gap 1 -o t.c"
    "--import $FX/import/notes_portrait_xmem.c -r 0x20-0x7E -o t.c"
    "--font-file $DV -s 10 --strings $UI --placed 0x9D=U+2192 --save-project p.json ;; --project p.json --header t.h -o t.c"
)
# Inputs that once crashed or hung a conversion, and the fuzzers' seeds, in both modes.
for file in "$FX"/fuzz/* "$ROOT"/fuzz/corpus/font/*; do
    CASES+=("--font-file $file -s 11 -o t.c" "--font-file $file -s 11 -m portrait -o t.c")
done

# Runs the case's runs with the program in the folder, recording what each prints and returns.
run_case() {
    local dir="$1" case="$2" status=0 n=0 part
    shift 2
    mkdir -p "$dir"
    local rest="$case"
    while :; do
        part="${rest%% ;; *}"
        n=$((n + 1))
        status=0
        (cd "$dir" && eval "$* $part" >"$dir/.out$n" 2>"$dir/.err$n") || status=$?
        echo "$status" >"$dir/.rc$n"
        [ "$rest" = "$part" ] && break
        rest="${rest#* ;; }"
    done
    # The files' modes too: both create them as the umask says.
    (cd "$dir" && find . -type f ! -name '.*' -printf '%m %p\n' | sort >"$dir/.modes")
}

failed=0
index=0
succeeded=0
for case in "${CASES[@]}"; do
    index=$((index + 1))
    run_case "$WORK/$index/native" "$case" "$NATIVE"
    run_case "$WORK/$index/web" "$case" node --no-experimental-fetch "$SCRIPT"
    if [ "$(cat "$WORK/$index/native/.rc1")" = 0 ]; then
        succeeded=$((succeeded + 1))
    fi
    if ! diff -r "$WORK/$index/native" "$WORK/$index/web" >"$WORK/$index.diff"; then
        echo "web identity: differs: raskelt-cli $case" >&2
        head -20 "$WORK/$index.diff" >&2
        failed=$((failed + 1))
    fi
done
# No installed fonts in the browser: no families to list, and a family is a clear error.
list="$(node --no-experimental-fetch "$SCRIPT" --list-fonts)"
if [ -n "$list" ]; then
    echo "web identity: --list-fonts lists families: $list" >&2
    failed=$((failed + 1))
fi
status=0
message="$(node --no-experimental-fetch "$SCRIPT" -f "DejaVu Sans" -o "$WORK/f.c" 2>&1)" || status=$?
expected="raskelt-cli: Font family not installed: DejaVu Sans (no fonts are installed here: give a font file)"
if [ "$status" != 1 ] || [ "$message" != "$expected" ]; then
    echo "web identity: a family gives status $status and: $message" >&2
    failed=$((failed + 1))
fi
# Both create files as a stricter umask says.
modes="$(cd "$WORK" && umask 077 && "$NATIVE" --font-file "$DV" -o native.c 2>/dev/null &&
    node --no-experimental-fetch "$SCRIPT" --font-file "$DV" -o web.c 2>/dev/null &&
    stat -c %a native.c web.c | paste -sd' ')"
if [ "$modes" != "600 600" ]; then
    echo "web identity: under umask 077 raskelt-cli and raskelt-cli.js create modes $modes" >&2
    failed=$((failed + 1))
fi
if [ "$failed" -ne 0 ]; then
    echo "web identity: $failed of ${#CASES[@]} cases differ" >&2
    exit 1
fi
echo "web identity: ${#CASES[@]} cases ($succeeded of them successful) give the same files," \
    "messages and exit codes"

#!/usr/bin/env bash
# Runs the README's worked example (its project commands, then the firmware's CMake build)
# exactly as written, in a fresh folder against a fresh install of the build:
#   ReadmeExample.sh README.md BUILD_DIR WORK
set -euo pipefail
readme=$1
build=$(cd "$2" && pwd)
work=$3
rm -rf "$work"
mkdir -p "$work/source/build/bin"
cmake --install "$build" --prefix "$work/prefix" >/dev/null
ln -s "$build/bin/raskelt-cli" "$work/source/build/bin/raskelt-cli"

# The fenced blocks of the README's section "### Projects" up to "## Maps", in order, each
# into block-N.LANGUAGE.
awk -v dir="$work" '
    /^### Projects$/ { inside = 1 }
    /^## Maps/ { inside = 0 }
    inside && /^```[a-z]+$/ { n++; file = dir "/block-" n "." substr($0, 4); next }
    inside && /^```$/ { file = ""; next }
    file != "" { print > file }
' "$readme"
blocks=("$work"/block-*)
[ "${#blocks[@]}" -eq 5 ] || { echo "wanted 5 blocks (sh, json, cmake, c, sh): ${blocks[*]}"; exit 1; }

cd "$work/source"
bash -euo pipefail "$work/block-1.sh" 2>"$work/cli.log" || { cat "$work/cli.log"; exit 1; }
diff "$work/block-2.json" firmware/fonts/pfont.json ||
    { echo "the project is not as the README shows it"; exit 1; }
cp "$work/block-3.cmake" firmware/CMakeLists.txt
cp "$work/block-4.c" firmware/main.c
CMAKE_PREFIX_PATH="$work/prefix" bash -euo pipefail "$work/block-5.sh" >"$work/build.log" 2>&1 ||
    { cat "$work/build.log"; exit 1; }
grep -q '^pfont starts with 0x' "$work/build.log" || { cat "$work/build.log"; exit 1; }
rm -rf "$work"

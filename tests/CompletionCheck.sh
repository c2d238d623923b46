#!/usr/bin/env bash
# Loads the bash completion and checks what it offers: CompletionCheck.sh COMPLETION RASKELT_CLI
set -u
source "$1"
cli=$2
status=0
# expect WANTED WORD...: completing the words (the last one being typed) offers WANTED.
expect() {
    local wanted=$1
    shift
    COMP_WORDS=("$cli" "$@")
    COMP_CWORD=$#
    COMPREPLY=()
    _raskelt_cli
    local got
    got=""
    [ "${#COMPREPLY[@]}" -eq 0 ] || got="$(printf "%s|" "${COMPREPLY[@]}")"
    if [ "$got" != "$wanted" ]; then
        echo "completing '$*': wanted '$wanted', got '$got'"
        status=1
    fi
}
expect 'portrait|' --mode p
expect 'landscape|portrait|' -m ''
expect 'portrait|' --mode = p
expect 'central-european|cyrillic|' --charset c
expect 'off|' --threshold o
expect '--threshold|' --thr
expect '--no-italic|' -b --no-i
expect 'DejaVu Sans Mono|' -f 'DejaVu Sans M'
expect '' --size ''
complete -p raskelt-cli >/dev/null || { echo "no completion for raskelt-cli"; status=1; }
exit $status

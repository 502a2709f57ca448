#!/usr/bin/env bash
# The layers' includes go downwards only: viewer -> screen -> platform, and
# the terminal host (platform/terminal) on the platform. The platform is the
# emulated PC (platform/pc) and the services beside it that the PC never had
# (platform/system); the two call each other. The viewer's parts stand in an
# order of their own, lowest first: presentation, document, screens, search,
# commands, and the viewer's start (viewer/main.*) on top; a part includes
# none of another part's internals. Only the platform includes POSIX or other
# system headers (anything <...h> but the processor's intrinsics), and only
# the terminal host includes curses. Prints every include that breaks a rule
# and fails when there is one.
#
# Usage: layer_includes.sh SOURCE_ROOT
set -u
root=${1:?usage: layer_includes.sh SOURCE_ROOT}
cd "$root" || exit 2

platform="platform/pc platform/system"
viewer_parts=(presentation document screens search commands)

# A folder, then the folders of the project whose headers it may include.
layers=(
    "platform/pc $platform"
    "platform/system $platform"
    "platform/terminal $platform platform/terminal"
    "screen screen $platform"
)
below="screen $platform"
for part in "${viewer_parts[@]}"; do
    below="viewer/$part $below"
    layers+=("viewer/$part $below")
done
layers+=("viewer viewer $below")

# A part, then the headers that only its own files include.
internals=(
    "viewer/document binary_look.h copied_text.h far_buffer.h line_groups.h line_index.h line_loading.h"
    "viewer/document line_scanner.h line_table.h line_tags.h piece_scan.h scanned_lines.h"
    "viewer/document stream_document.h stream_text.h utf8_faults.h"
    "viewer/screens escape_sequences.h row_cells.h screen_areas.h text_looks.h"
    "viewer/search expression_matcher.h folded_matcher.h line_matcher.h search_expression.h"
    "viewer/search search_matcher.h view_scan.h"
    "viewer/commands count_waits.h document_changes.h document_switch.h dos_commands.h edit_command.h"
    "viewer/commands follow_mode.h go_to_line.h line_modes.h mouse_commands.h navigation.h"
    "viewer/commands secure_mode.h typed_options.h typed_count.h wrapped_moves.h"
)

broken=0
report() {
    echo "$1: $2"
    broken=1
}

# The part whose internal header this is, if it is one.
internal_part() {
    local entry part headers
    for entry in "${internals[@]}"; do
        read -r part headers <<<"$entry"
        [ "${1%/*}" = "$part" ] && [[ " $headers " == *" ${1##*/} "* ]] && echo "$part"
    done
}

check_project_include() {
    local file=$1 dir=$2 allowed=$3 header=$4
    local folder=${header%/*} owner
    if [[ " $allowed " != *" $folder "* ]]; then
        report "$file" "includes $header, from above its layer"
    fi
    owner=$(internal_part "$header")
    if [ -n "$owner" ] && [ "$owner" != "$dir" ]; then
        report "$file" "includes $header, internal to $owner"
    fi
}

check_system_include() {
    local file=$1 dir=$2 header=$3
    case "$dir:$header" in
        screen:immintrin.h | viewer*:immintrin.h) ;;
        screen:* | viewer*:*) report "$file" "includes the system header <$header>" ;;
        platform/terminal:*) ;;
        platform/*:curses.h | platform/*:ncurses*.h | platform/*:ncursesw/* | platform/*:term.h)
            report "$file" "includes curses outside the terminal host" ;;
    esac
}

checked_dirs=" "
for layer in "${layers[@]}"; do
    read -r dir allowed <<<"$layer"
    checked_dirs+="$dir "
    for file in "$dir"/*.cpp "$dir"/*.h; do
        [ -e "$file" ] || continue
        while IFS= read -r include; do
            header=${include#*[\"<]}
            header=${header%%[\">]*}
            if [[ $include == *'"'* ]]; then
                check_project_include "$file" "$dir" "$allowed" "$header"
            elif [[ $header == *.h ]]; then
                check_system_include "$file" "$dir" "$header"
            fi
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
    done
done

# A source file in a folder that no rule names would escape every rule.
while IFS= read -r file; do
    [[ $checked_dirs == *" ${file%/*} "* ]] || report "$file" "lies in a folder that no layer names"
done < <(find platform screen viewer -name '*.cpp' -o -name '*.h')

if [ "$broken" = 0 ]; then echo "every include goes down a layer"; fi
exit "$broken"

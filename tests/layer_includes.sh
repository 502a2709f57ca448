#!/usr/bin/env bash
# The layers' includes go downwards only: viewer -> screen -> platform, and
# the terminal host (platform/terminal) on the platform. Only the platform
# includes POSIX or other system headers (anything <...h> but the processor's
# intrinsics), and only the terminal host includes curses. Prints every
# include that breaks a rule and fails when there is one.
#
# Usage: layer_includes.sh SOURCE_ROOT
set -u
root=${1:?usage: layer_includes.sh SOURCE_ROOT}
cd "$root" || exit 2

# A layer's folder, then the folders of the project whose headers it may include.
layers=(
    "platform platform"
    "platform/terminal platform platform/terminal"
    "screen screen platform"
    "viewer viewer screen platform"
)

broken=0
report() {
    echo "$1: $2"
    broken=1
}

for layer in "${layers[@]}"; do
    read -r dir allowed <<<"$layer"
    for file in "$dir"/*.cpp "$dir"/*.h; do
        [ -e "$file" ] || continue
        while IFS= read -r include; do
            header=${include#*[\"<]}
            header=${header%%[\">]*}
            if [[ $include == *'"'* ]]; then
                folder=${header%/*}
                [[ " $allowed " == *" $folder "* ]] || report "$file" "includes $header, from above its layer"
            elif [[ $header == *.h ]]; then
                case "$dir:$header" in
                    screen:immintrin.h | viewer:immintrin.h) ;;
                    screen:* | viewer:*) report "$file" "includes the system header <$header>" ;;
                    platform:curses.h | platform:ncurses*.h | platform:ncursesw/* | platform:term.h)
                        report "$file" "includes curses outside the terminal host" ;;
                esac
            fi
        done < <(grep -E '^[[:space:]]*#[[:space:]]*include' "$file")
    done
done

if [ "$broken" = 0 ]; then echo "every include goes down a layer"; fi
exit "$broken"

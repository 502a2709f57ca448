# A file of more than 2^32 lines (4 GiB of newlines between two lines of
# text) shows its first screen while its lines are counted (#REC> growing),
# End waits for the count with its sign, and the lines are numbered past
# 2^32: #REC, End, the bar's L# and the go-to-line prompt. Skipped where the disk or the memory has no room for
# it (the file's 4 GiB, and a GiB of index), and in the sanitizers' build,
# where counting 2^32 lines takes minutes.
source "$(dirname "$0")/lib.sh"
e2e_init "$1"

if [[ -n ${ASAN_OPTIONS:-} ]]; then
    echo "SKIP: 2^32 lines take too long to count under the sanitizers"
    exit 77
fi

readonly lines=$(((1 << 32) + 2))
free_disk=$(df --output=avail -B1 "$E2E_DIR" | tail -n 1)
free_memory=$(($(awk '/^MemAvailable:/ { print $2 }' /proc/meminfo) * 1024))
if ((free_disk < (5 << 30) || free_memory < (6 << 30))); then
    echo "SKIP: $((free_disk >> 20)) MiB of disk and $((free_memory >> 20)) MiB of memory" \
        "free; a file of 2^32 lines needs 5 GiB and 6 GiB"
    exit 77
fi

{
    echo "first line"
    yes '' | head -c $((1 << 32))
    echo "last line"
} > "$E2E_DIR/lines.txt"

E2E_TIMEOUT=100
e2e_start "$E2E_DIR/lines.txt"
e2e_expect_row 1 "first line"
e2e_wait_for "#REC>"
e2e_keys End
e2e_wait_for "Counting the lines to the end (a key stops)"
e2e_wait_for "last line"
e2e_expect_row 0 "L#$((lines - 22)) "
e2e_wait_for "#REC=$lines "
e2e_keys M-l
e2e_type "$((lines - 1))"
e2e_keys Enter
e2e_expect_row 0 "L#$((lines - 1)) "
e2e_expect_row 2 "last line"
e2e_quit

# Thin wrapper over CMake: the commands a newcomer needs.
#   make run [FILE=path]   build and view a document (default: the guide)
#   make test              check the formatting, then build and run every test,
#                          plain and with sanitizers, and the threaded ones
#                          with the thread sanitizer
#   make build             build build/korvane only
#   make install [PREFIX=/usr/local] [DESTDIR=]
#                          install korvane, its manual page and the guide
#   make fuzz [FUZZ_SECONDS=60]  each fuzz target under libFuzzer (clang) for
#                          that many seconds from its seed corpus; a finding
#                          fails, its input left in build-fuzz/findings/
#   make bench [BASELINE=path/to/korvane] [ROUNDS=7] [BIG_ROUNDS=3]
#              [BENCH_DATA=dir] [KEEP_BIG=1] [BIG_ONLY=1]
#                          Korvane beside wc and grep (build-bench/results.md);
#                          with a baseline, another build of korvane run
#                          beside this one, run for run, as ratios; the
#                          generated logs kept in BENCH_DATA (build-bench/data);
#                          the big documents (an 8 GiB file, removed afterwards
#                          unless KEEP_BIG=1), alone with BIG_ONLY=1
#   make clean             remove every build tree
#
# Each command first looks for what it needs: programs with command -v,
# libraries by their headers. What is missing is installed from Debian's
# packages when make runs as root on Debian; otherwise make prints the
# install command, and stops when the command cannot go without it.

FILE ?= docs/guide.txt
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PREFIX ?= /usr/local
BENCH_DATA ?= build-bench/data

# What to look for and the Debian package that brings it: a program on PATH,
# (ending in .h) a header that the compiler finds, or (starting with /) a file.
BUILD_NEEDS := g++@g++ cmake@cmake pkg-config@pkg-config \
  ncursesw/curses.h@libncurses-dev gtest/gtest.h@libgtest-dev \
  zlib.h@zlib1g-dev lzma.h@liblzma-dev zstd.h@libzstd-dev bzlib.h@libbz2-dev \
  utf8proc.h@libutf8proc-dev re2/re2.h@libre2-dev
TEST_NEEDS := tmux@tmux
# The test in a real xterm skips without these, and the test of korvane as
# git's and man's pager skips what it cannot run (man-db brings groff-base,
# which formats the pages), as does the test of direct colour without the
# terminfo entries of ncurses-term; formatting is checked with clang-format
# when it is there, and the manual page with mandoc's lint.
TEST_WANTS := xterm@xterm Xvfb@xvfb xdotool@xdotool git@git man@man-db \
  /usr/share/terminfo/x/xterm-direct@ncurses-term clang-format@clang-format mandoc@mandoc

found = $(strip $(if $(filter %.h,$(1)),\
  $(shell printf '#include <%s>\n' '$(1)' | $(CXX) -x c++ -E - >/dev/null 2>&1 && echo yes),\
  $(if $(filter /%,$(1)),$(wildcard $(1)),\
  $(shell command -v '$(1)' >/dev/null 2>&1 && echo yes))))
missing = $(strip $(foreach entry,$(1),\
  $(if $(call found,$(firstword $(subst @, ,$(entry)))),,$(lastword $(subst @, ,$(entry))))))

# $(1): missing packages the command needs, $(2): missing packages it can do without.
define install_missing
	@needed="$(strip $(1))"; wanted="$(strip $(2))"; \
	if [ -n "$$needed$$wanted" ]; then \
	  if [ "$$(id -u)" = 0 ] && [ -f /etc/debian_version ] && command -v apt-get >/dev/null; then \
	    echo "Installing:" $$needed $$wanted; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$needed $$wanted; \
	  elif [ -n "$$needed" ]; then \
	    echo "Missing: $$needed. On Debian install them with:"; \
	    echo "  sudo apt-get install" $$needed $$wanted; \
	    exit 1; \
	  else \
	    echo "Not installed (optional): $$wanted. On Debian: sudo apt-get install $$wanted"; \
	  fi; \
	fi
endef

FORMATTED := $(shell find app bench platform screen tests viewer -name '*.cpp' -o -name '*.h')

.PHONY: run test build install deps test-deps format-check clean fuzz bench

run: build
	./build/korvane --index $(FILE)

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS) --target korvane

install: build
	DESTDIR="$(DESTDIR)" cmake --install build --prefix "$(PREFIX)"

# The tests whose code runs on more than one thread (the read-ahead, the
# background work and the count of a big document's lines, the parallel
# index and scans, the searches and the filter view that the scans serve,
# host events posted from threads and the terminal host's wait that they
# end, follow mode, the whole program on a stream or a big document), run
# again under the thread sanitizer: any report fails them.
THREADED_TESTS := ReadAhead|CompressedFile|HostEvents|HelperThread|BackgroundWork|FileMapping|ParallelScan|SearchScan|FilterView|PatternSearch|EveryWay|EveryWayForEveryByte|LineStore|LineStoreTest|LineTableTest|SmallHeap|StreamDocument|StreamUnderAPopUp|SpilledStream|DocumentWatch|Search|CountBeside|CountBesideLines|CountBesideTheLoop|CommandLoop|CommandLoopOnASmallHeap|ViewerTest|FollowingTerminalHostTest
TSAN_OPTIONS_FOR_TESTS := halt_on_error=1 exitcode=66 second_deadlock_stack=1

test: test-deps format-check
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON >/dev/null
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-tsan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DKORVANE_THREAD_SANITIZE=ON >/dev/null
	cmake --build build-tsan -j $(JOBS) --target platform_tests viewer_tests terminal_tests
	cd build-tsan && TSAN_OPTIONS="$(TSAN_OPTIONS_FOR_TESTS)" \
	  ctest --output-on-failure -j $(JOBS) -R '(^|/)($(THREADED_TESTS))\.'

deps:
	$(call install_missing,$(call missing,$(BUILD_NEEDS)),)

test-deps:
	$(call install_missing,$(call missing,$(BUILD_NEEDS) $(TEST_NEEDS)),\
	  $(call missing,$(TEST_WANTS)))

format-check:
	@if command -v clang-format >/dev/null; then \
	  clang-format --dry-run -Werror $(FORMATTED) && echo "formatting: as .clang-format says"; \
	else \
	  echo "formatting not checked: clang-format is not installed"; \
	fi

clean:
	rm -rf build build-*

FUZZ_SECONDS ?= 60
FUZZ_TARGETS := loader format search key_decoder session
# clang by name, whatever its version, and the libFuzzer runtime that goes with it.
fuzzer_missing = $(if $(shell echo 'extern "C" int LLVMFuzzerTestOneInput() { return 0; }' \
  | clang++ -x c++ -fsanitize=fuzzer -o /dev/null - >/dev/null 2>&1 && echo yes),,clang libclang-rt-dev)

fuzz: deps
	$(call install_missing,$(fuzzer_missing),)
	cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DKORVANE_SANITIZE=ON -DKORVANE_FUZZ=ON -DCMAKE_CXX_FLAGS=-fsanitize=fuzzer-no-link >/dev/null
	cmake --build build-fuzz -j $(JOBS) --target $(addprefix fuzz_,$(FUZZ_TARGETS))
	@mkdir -p build-fuzz/findings
	@for target in $(FUZZ_TARGETS); do \
	  mkdir -p build-fuzz/corpus/$$target; \
	  echo "fuzzing $$target for $(FUZZ_SECONDS) s (log: build-fuzz/fuzz-$$target.log)"; \
	  build-fuzz/tests/fuzz/fuzz_$$target -max_total_time=$(FUZZ_SECONDS) -max_len=8192 \
	    -timeout=10 -rss_limit_mb=4096 -print_final_stats=1 \
	    -artifact_prefix=$(CURDIR)/build-fuzz/findings/$$target- \
	    $(CURDIR)/build-fuzz/corpus/$$target $(CURDIR)/tests/fuzz/corpus/$$target \
	    $(CURDIR)/tests/fuzz/regressions/$$target >build-fuzz/fuzz-$$target.log 2>&1 || { \
	    tail -n 30 build-fuzz/fuzz-$$target.log; \
	    echo "make fuzz: a finding in $$target, its input in build-fuzz/findings/"; \
	    exit 1; }; \
	done
	@echo "make fuzz: no finding"

# Generated files are kept in BENCH_DATA and reused (the 8 GiB file only
# with KEEP_BIG=1).
ROUNDS ?= 7
BIG_ROUNDS ?= 3
KEEP_BIG ?= 0
BIG_ONLY ?= 0
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build-bench -j $(JOBS) --target korvane korvane_bench korvane_make_log
	./build-bench/bench/korvane_bench --data $(BENCH_DATA) --korvane build-bench/korvane \
	  --generator build-bench/bench/korvane_make_log --rounds $(ROUNDS) \
	  --big-rounds $(BIG_ROUNDS) --keep-big $(KEEP_BIG) --big-only $(BIG_ONLY) \
	  $(if $(BASELINE),--baseline '$(BASELINE)') \
	  | tee build-bench/results.md

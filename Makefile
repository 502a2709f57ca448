# Thin wrapper over CMake: the commands a newcomer needs.
#   make run [FILE=path]   build and view a document (default: the guide)
#   make test              build and run every test, plain and with sanitizers
#   make build             build build/korvane only
#   make fuzz [FUZZ_SECONDS=60]  each fuzz target under libFuzzer (clang) for
#                          that many seconds from its seed corpus; a finding
#                          fails, its input left in build-fuzz/findings/

FILE ?= docs/guide.txt
JOBS ?= $(shell nproc 2>/dev/null || echo 2)
PACKAGES := g++ cmake pkg-config libncurses-dev libgtest-dev tmux zlib1g-dev liblzma-dev \
  libzstd-dev libbz2-dev

.PHONY: run test build deps clean fuzz

run: build
	./build/korvane $(FILE)

build: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS) --target korvane

test: deps
	cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build -j $(JOBS)
	cd build && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-sanitize -DCMAKE_BUILD_TYPE=Debug -DKORVANE_SANITIZE=ON >/dev/null
	cmake --build build-sanitize -j $(JOBS)
	cd build-sanitize && ctest --output-on-failure -j $(JOBS)

deps:
	@missing=$$(for p in $(PACKAGES); do dpkg -s $$p >/dev/null 2>&1 || echo $$p; done); \
	if [ -n "$$missing" ]; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    echo "Installing:" $$missing; \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $$missing; \
	  else \
	    echo "Missing packages. Install them with:"; \
	    echo "  sudo apt-get install" $$missing; \
	    exit 1; \
	  fi; \
	fi

clean:
	rm -rf build build-sanitize

FUZZ_SECONDS ?= 60
FUZZ_TARGETS := loader format search key_decoder session
FUZZ_PACKAGES := clang libclang-rt-14-dev

fuzz: deps
	@if ! command -v clang++ >/dev/null; then \
	  if [ "$$(id -u)" = 0 ]; then \
	    apt-get update -qq && DEBIAN_FRONTEND=noninteractive apt-get install -y -qq $(FUZZ_PACKAGES); \
	  else \
	    echo "make fuzz needs clang and libFuzzer. Install them with:"; \
	    echo "  sudo apt-get install $(FUZZ_PACKAGES)"; \
	    exit 1; \
	  fi; \
	fi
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

# make bench: Korvane beside wc and grep on generated files (kept in
# build-bench/data and reused); the report goes to build-bench/results.md.
.PHONY: bench
bench: deps
	cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
	cmake --build build-bench -j $(JOBS) --target korvane korvane_bench korvane_make_log
	./build-bench/bench/korvane_bench --data build-bench/data --korvane build-bench/korvane \
	  --generator build-bench/bench/korvane_make_log | tee build-bench/results.md

# Thin wrapper over CMake. `make run` and `make test` do all set-up.
BUILD      ?= build
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)

.PHONY: run test setup build build-asan bench fuzz clean

setup:
	@./tools/setup.sh

build: setup
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
	cmake --build $(BUILD) -j $(JOBS)

# Opens the main window (on the desktop in $DISPLAY).
run: build
	$(BUILD)/pipestrength

# Every test, once in a normal build and once under AddressSanitizer and
# UndefinedBehaviorSanitizer (any sanitizer report fails the run), then the
# fuzz targets for FUZZ_SECONDS each.
test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIPESTRENGTH_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS)
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPIPESTRENGTH_FUZZ=ON -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	cd $(BUILD_FUZZ) && ctest --output-on-failure -V -j $(JOBS)

# Longer fuzzing that grows the checked-in corpora: each target runs for
# FUZZ_SECONDS, one after another, and the inputs it found that add coverage
# join tests/fuzz/corpus/<target>. For example
# make fuzz FUZZ_SECONDS=900 (or FUZZ_TARGETS="csv" for one target).
FUZZ_TARGETS ?= evaluator conversions number_filter csv
fuzz: setup
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPIPESTRENGTH_FUZZ=ON -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	for t in $(FUZZ_TARGETS); do \
	  echo "fuzz_$$t:"; \
	  tests/fuzz/run_fuzz.sh $(BUILD_FUZZ)/tests/fuzz/fuzz_$$t tests/fuzz/corpus/$$t $(FUZZ_SECONDS) \
	    $(BUILD_FUZZ)/fuzz-artifacts --grow || exit 1; \
	done

bench: build
	$(BUILD)/bench/bench_expr
	$(BUILD)/bench/bench_press
	$(BUILD)/bench/bench_batch
	./bench/batch_million.sh $(BUILD)
	./bench/callgrind_counts.sh $(BUILD)
	./bench/startup.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD_ASAN) $(BUILD_FUZZ)

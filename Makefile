# Thin wrapper over CMake. `make run` and `make test` do all set-up.
# The programs alone (make run, programs, package) and everything with the
# tests (make build, check, test, bench) live in folders of their own, so
# that a test run never meets test binaries another configuration left.
BUILD      ?= build
BUILD_TEST ?= build-test
BUILD_ASAN ?= build-asan
BUILD_FUZZ ?= build-fuzz
BUILD_WIN  ?= build-win
FUZZ_SECONDS ?= 20
JOBS       ?= $(shell nproc)

.PHONY: format help run test check check-windows setup-run setup-test programs build bench fuzz package windows windows-build-and-test windows-configure clean

# The targets, one line each.
help:
	@echo "make run       install what building and running needs, build the programs, open the window"
	@echo "make test      install the rest, build everything and run every test (the CI command)"
	@echo "make check     build with the tests into $(BUILD_TEST)/ and run the native tests only (the fast loop)"
	@echo "make programs  build the three programs only, into $(BUILD)/"
	@echo "make package   build the Debian package into $(BUILD)/"
	@echo "make windows   cross-build the command-line tools for Windows and test them under Wine"
	@echo "make check-windows  cross-build and run the Windows window's tests under Wine (the fast loop for platform/ and elements/windowed/)"
	@echo "make bench     run the benchmarks"
	@echo "make fuzz      fuzz each target longer (FUZZ_SECONDS=900) and grow its corpus"
	@echo "make format    format the C++ sources with the checked-in .clang-format"
	@echo "make clean     remove the build folders"

setup-run:
	@./tools/setup.sh run

setup-test:
	@./tools/setup.sh test

# The programs alone: no tests, no benchmarks.
programs: setup-run
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DPIPESTRENGTH_BENCH=OFF
	cmake --build $(BUILD) -j $(JOBS)

# Opens the main window (on the desktop in $DISPLAY).
run: programs
	$(BUILD)/pipestrength

build: setup-test
	cmake -S . -B $(BUILD_TEST) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=ON -DPIPESTRENGTH_BENCH=ON
	cmake --build $(BUILD_TEST) -j $(JOBS)

# The fast loop while changing the program: the normal build and its tests,
# without the sanitizer build, the fuzzing and the Windows build.
check: build
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)

# Every test, once in a normal build and once under AddressSanitizer and
# UndefinedBehaviorSanitizer (any sanitizer report fails the run), then the
# fuzz targets for FUZZ_SECONDS each, then the Windows build under Wine.
test: build
	cd $(BUILD_TEST) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(BUILD_ASAN) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DPIPESTRENGTH_SANITIZE=ON
	cmake --build $(BUILD_ASAN) -j $(JOBS)
	cd $(BUILD_ASAN) && ASAN_OPTIONS=detect_leaks=1:halt_on_error=1:abort_on_error=1 \
	  LSAN_OPTIONS=suppressions=$(CURDIR)/tests/lsan.supp:print_suppressions=0 \
	  UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  ctest --output-on-failure -j $(JOBS) -E '^packaging$$'
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPIPESTRENGTH_FUZZ=ON -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	cd $(BUILD_FUZZ) && ctest --output-on-failure -V -j $(JOBS)
	$(MAKE) --no-print-directory windows-build-and-test

# Longer fuzzing that grows the checked-in corpora: each target runs for
# FUZZ_SECONDS, one after another, and the inputs it found that add coverage
# join tests/fuzz/corpus/<target>. For example
# make fuzz FUZZ_SECONDS=900 (or FUZZ_TARGETS="csv" for one target).
FUZZ_TARGETS ?= evaluator conversions number_filter csv
fuzz: setup-test
	CC=clang CXX=clang++ cmake -S . -B $(BUILD_FUZZ) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DPIPESTRENGTH_FUZZ=ON -DFUZZ_SECONDS=$(FUZZ_SECONDS)
	cmake --build $(BUILD_FUZZ) -j $(JOBS)
	for t in $(FUZZ_TARGETS); do \
	  echo "fuzz_$$t:"; \
	  tests/fuzz/run_fuzz.sh $(BUILD_FUZZ)/tests/fuzz/fuzz_$$t tests/fuzz/corpus/$$t $(FUZZ_SECONDS) \
	    $(BUILD_FUZZ)/fuzz-artifacts --grow || exit 1; \
	done

# The Debian package of the three programs.
package: setup-test programs
	cd $(BUILD) && cpack -G DEB

# The command-line tools and the core's tests for Windows, cross-built with
# MinGW-w64 and run under Wine.
windows: setup-test windows-build-and-test

windows-configure:
	cmake -S . -B $(BUILD_WIN) -G Ninja -DCMAKE_BUILD_TYPE=Release \
	  -DCMAKE_TOOLCHAIN_FILE=$(CURDIR)/cmake/mingw-w64-x86_64.cmake \
	  $(if $(wildcard $(BUILD_TEST)/pipestrength-batch),-DPIPESTRENGTH_NATIVE_BATCH=$(CURDIR)/$(BUILD_TEST)/pipestrength-batch)

windows-build-and-test: windows-configure
	cmake --build $(BUILD_WIN) -j $(JOBS)
	cd $(BUILD_WIN) && ctest --output-on-failure -j $(JOBS)

# The fast loop for changes to the Windows backend and the windowed
# elements: the cross-build, then the driver tests and the window's runs
# under Wine (the prefix is made once and kept in $(BUILD_WIN)/wine).
check-windows: setup-test windows-configure
	cmake --build $(BUILD_WIN) -j $(JOBS)
	cd $(BUILD_WIN) && ctest --output-on-failure -R 'wine_prefix|test_behaviour|e2e_wine'

bench: build
	./bench/ratios.sh $(BUILD_TEST)
	./bench/press_x.sh $(BUILD_TEST)

# The formatting the test command checks (ctest "format").
format:
	./tools/format.sh

clean:
	rm -rf $(BUILD) $(BUILD_TEST) $(BUILD_ASAN) $(BUILD_FUZZ) $(BUILD_WIN)

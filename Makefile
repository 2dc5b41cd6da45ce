# A thin front for the CMake presets. See README.md.

JOBS ?= $(shell nproc)
CTEST = ctest --output-on-failure --parallel $(JOBS) --no-tests=error
SOURCES = $(shell find src tests bench fuzz tools -name '*.h' -o -name '*.cpp')

.PHONY: all configure run test check check-format format bench soak fuzz clean

all: configure
	cmake --build build --parallel $(JOBS) --target pool pool-server

configure:
	@tools/install-packages.sh build
	@test -f build/build.ninja || cmake --preset default

run: all
	build/pool $(ARGS)

test: configure
	@tools/install-packages.sh test
	cmake --build build --parallel $(JOBS)
	$(CTEST) --test-dir build

check: check-format
	tools/compare-builds.sh
	@test -f build-sanitize/build.ninja || cmake --preset sanitize
	cmake --build build-sanitize --parallel $(JOBS)
	$(CTEST) --test-dir build-sanitize

check-format:
	@tools/install-packages.sh build test check
	@clang-format --dry-run --Werror $(SOURCES)

format:
	@clang-format -i $(SOURCES)

bench: configure
	@tools/install-packages.sh bench
	cmake --build build --parallel $(JOBS) --target pool_bench
	xvfb-run -a build/bench/pool_bench $(ARGS)

soak: configure
	cmake --build build --parallel $(JOBS) --target soak_tests
	build/tests/soak_tests $(ARGS)

fuzz: all
	@tools/install-packages.sh fuzz
	JOBS=$(JOBS) tools/fuzz.sh $(ARGS)

clean:
	rm -rf build build-quick build-sanitize

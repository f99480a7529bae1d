# The front door. CMake does the work; PRESET is one of CMakePresets.json's: release, debug, asan, tsan or clang
# (`make fuzz` builds the sixth, fuzz, of its own).
PRESET ?= release
JOBS ?= $(shell nproc)
FUZZ_SECONDS ?= 600

# `make install` puts the bundle into ~/.lv2, or with PREFIX=/usr/local into /usr/local/lib/lv2.
LV2_DIR ?= $(if $(PREFIX),$(PREFIX)/lib/lv2,$(HOME)/.lv2)

BUILD = build/$(PRESET)
SOURCES = $(shell find $(wildcard include src hosts tools tests fuzz bench) -name '*.h' -o -name '*.cpp' -o -name '*.c')

.PHONY: all packages configure configure-tests build test digests bench microbench demo install format check-format lint fuzz clean

# Each goal installs only the Debian packages that it needs: the groups of scripts/packages.txt.
all: configure
	cmake --build --preset $(PRESET) --parallel $(JOBS) --target bundle

packages:
	@scripts/install-packages

# A first configuration leaves out the tests, which need packages that the plug-in does not.
configure:
	@scripts/install-packages build
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET) -DFRACTAVO_TESTS=OFF

configure-tests:
	@scripts/install-packages build test
	@cmake --preset $(PRESET) -DFRACTAVO_TESTS=ON >/dev/null

# Every target, tests included, without running them: with PRESET=clang, it shows Clang's warnings.
build: configure-tests
	cmake --build --preset $(PRESET) --parallel $(JOBS)

test: configure-tests
	cmake --build --preset $(PRESET) --parallel $(JOBS) $(TEST_TARGETS)
	ctest --preset $(PRESET) --parallel $(JOBS)

# The thread sanitizer runs only the suites with "Thread" in their name (CMakePresets.json), so it builds only the test
# programs that hold one, and what those need. A source that names such a suite leads to its program by its object,
# <folder>/CMakeFiles/<program>.dir/<source>.o.
THREAD_SUITE = ^(TYPED_)?TEST(_F|_P)?\( *[A-Za-z0-9_]*Thread|^INSTANTIATE_(TYPED_)?TEST_SUITE_P\( *[A-Za-z0-9_]*Thread
THREAD_OBJECTS = grep -rlE '$(THREAD_SUITE)' --include='*.cpp' tests fuzz | sed -E 's|^[^/]+/(.*)|-e .dir/\1.o:|'
ifeq ($(PRESET),tsan)
TEST_TARGETS = --target $$(ninja -C $(BUILD) -t targets all | grep -F $$($(THREAD_OBJECTS)) \
	| sed -E 's|.*/([^/]+)\.dir/.*|\1|' | sort -u)
endif

# After a change of sound that is meant, this stores the digests that the renders are compared with.
digests: configure-tests
	cmake --build --preset $(PRESET) --parallel $(JOBS) --target end_to_end_tests
	FRACTAVO_REFRESH_DIGESTS=1 $(BUILD)/tests/end_to_end_tests --gtest_filter='Cuts/SameOutput.*'

bench: configure-tests
	cmake --build --preset $(PRESET) --parallel $(JOBS) --target fractavo-bench fractavo-count
	$(BUILD)/bench/fractavo-bench
	@bench/instructions.sh $(BUILD)/bench/fractavo-count

# One case for each hot path on its own, in the release build.
microbench: configure-tests
	cmake --build --preset $(PRESET) --parallel $(JOBS) --target fractavo-microbench
	$(BUILD)/bench/micro/fractavo-microbench

demo: all
	@mkdir -p $(BUILD)/demo
	@$(BUILD)/tools/demo/fractavo-demo $(BUILD)/demo/dry.wav $(BUILD)/demo/notes.mid
	@$(BUILD)/fractavo-host render $(BUILD)/demo/dry.wav --midi $(BUILD)/demo/notes.mid -o $(BUILD)/demo/processed.wav
	@echo "Dry:       $(abspath $(BUILD))/demo/dry.wav"
	@echo "Processed: $(abspath $(BUILD))/demo/processed.wav"

# The old bundle is unlinked and not overwritten, since a running host may have it mapped.
install: all
	mkdir -p "$(LV2_DIR)"
	rm -rf "$(LV2_DIR)/Fractavo.lv2"
	cp -R $(BUILD)/Fractavo.lv2 "$(LV2_DIR)/"

format:
	@scripts/install-packages lint
	@clang-format-19 -i $(SOURCES)

check-format:
	@scripts/install-packages lint
	@clang-format-19 --dry-run --Werror $(SOURCES)

lint: configure
	@scripts/install-packages lint
	@JOBS=$(JOBS) scripts/lint $(BUILD)

fuzz:
	@scripts/install-packages build test fuzz
	cmake --preset fuzz
	cmake --build --preset fuzz --parallel $(JOBS) --target fractavo-fuzz
	scripts/fuzz $(FUZZ_SECONDS)

clean:
	rm -rf build

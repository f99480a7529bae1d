# The front door. CMake does the work; PRESET is release, asan or tsan.
PRESET ?= release
JOBS ?= $(shell nproc)

BUILD = build/$(PRESET)
SOURCES = $(shell find $(wildcard include src hosts tools tests fuzz bench) -name '*.h' -o -name '*.cpp' -o -name '*.c')

.PHONY: all packages configure test format check-format lint clean

all: configure
	cmake --build --preset $(PRESET) --parallel $(JOBS)

packages:
	@scripts/install-packages

configure: packages
	@test -f $(BUILD)/build.ninja || cmake --preset $(PRESET)

test: all
	ctest --preset $(PRESET) --parallel $(JOBS)

format: packages
	@clang-format-19 -i $(SOURCES)

check-format: packages
	@clang-format-19 --dry-run --Werror $(SOURCES)

lint: configure
	@scripts/lint $(BUILD)

clean:
	rm -rf build

# The two commands of the project:
#   make run    install what is missing, build, start Velkarta under Wine
#   make test   install what is missing, build, check that the folders of ZFC, Shared and
#               the programs include only downwards and that build/bin holds only what
#               ships, run every test under Wine and Xvfb
# `make run-korvane` starts the store program Korvane the same way (with the stand-ins),
# `make screenshot FILE=out.png` for a picture of the running program,
# `make bench` for the speed figures of the benchmark executables.

BUILD ?= build
FILE ?= velkarta.png
JOBS ?= $(shell nproc)
# Tests and benchmarks run in a Wine prefix of their own, so nothing they write (logs,
# settings, fixture databases) reaches what `make run` shows, and stopping their
# wineserver never stops a program the user started.
TEST_WINEPREFIX ?= $(HOME)/.cache/zsuite/wineprefix-test
# ... and as a user with a Japanese name, as on a Japanese user's machine: Wine names the
# profile folder after it, so every per-user path (C:\users\山田\AppData\Roaming\...)
# holds Japanese characters.
TEST_WINE_USER ?= 山田
TEST_ENV = ZSUITE_WINEPREFIX=$(TEST_WINEPREFIX) ZSUITE_WINE_USER=$(TEST_WINE_USER)

.PHONY: deps configure build run run-korvane test screenshot bench clean

deps:
	@tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=Release

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

run: build
	tools/wine/run.sh $(BUILD)/bin

# Korvane, the store program, against the data-server and downloader stand-ins.
run-korvane: build
	tools/wine/run-korvane.sh $(BUILD)

test: build
	python3 tools/check-floors.py
	python3 tools/check-shipped-files.py $(BUILD)/bin
	$(TEST_ENV) tools/wine/test-slots.sh --test-dir $(BUILD) --output-on-failure

bench: build
	$(TEST_ENV) tools/wine/with-display.sh tools/wine/run-benchmarks.sh $(BUILD)/testbin

screenshot: build
	$(TEST_ENV) tools/wine/screenshot.sh $(FILE) $(BUILD)/bin

clean:
	rm -rf $(BUILD)

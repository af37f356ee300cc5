# The two commands of the project:
#   make run    install what is missing, build, start Velkarta under Wine
#   make test   install what is missing, build, run every test under Wine and Xvfb
# and `make screenshot FILE=out.png` for a picture of the running program,
# `make bench` for the speed figures of the benchmark executables.

BUILD ?= build
FILE ?= velkarta.png
JOBS ?= $(shell nproc)

.PHONY: deps configure build run test screenshot bench clean

deps:
	@tools/install-deps.sh

$(BUILD)/build.ninja: | deps
	cmake -S . -B $(BUILD) -G Ninja \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/toolchain-mingw64.cmake -DCMAKE_BUILD_TYPE=Release

configure: deps $(BUILD)/build.ninja

build: configure
	cmake --build $(BUILD)

run: build
	tools/run.sh $(BUILD)/bin

test: build
	tools/with-display.sh ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS)

bench: build
	tools/with-display.sh tools/run-benchmarks.sh $(BUILD)/bin

screenshot: build
	tools/screenshot.sh $(FILE) $(BUILD)/bin

clean:
	rm -rf $(BUILD)

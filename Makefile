# Velmora: `make run` to start the program, `make test` to run every test.
BUILD_DIR := build
BUILD_TYPE := RelWithDebInfo
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: deps build run test clean

deps:
	@bash cmake/deps.sh

build: deps
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/velmora

test: build
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)

clean:
	rm -rf $(BUILD_DIR)

# Velmora: `make run` to start the program, `make test` to run every test.
BUILD_DIR := build
BUILD_TYPE := RelWithDebInfo
JOBS := $(shell nproc 2>/dev/null || echo 2)

.PHONY: build run test test-linux test-windows test-web windows web bench soak install package clean
PREFIX ?= /usr/local
WEB_OPTIONS ?= -DVELMORA_BENCH=OFF
SECONDS ?= 300

build:
	@bash cmake/deps.sh run
	cmake -S . -B $(BUILD_DIR) -DCMAKE_BUILD_TYPE=$(BUILD_TYPE)
	cmake --build $(BUILD_DIR) -j $(JOBS)

run: build
	./$(BUILD_DIR)/velmora

# The whole suite: the Linux program, then the same again built with the address and undefined-behaviour
# sanitizers, then the Windows program under Wine, then the browser program in Chromium, Firefox ESR and
# WebKitGTK.
test: test-linux test-windows test-web

test-linux: build
	@bash cmake/deps.sh test
	cd $(BUILD_DIR) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B build-asan -DCMAKE_BUILD_TYPE=RelWithDebInfo -DVELMORA_SANITIZE=ON
	cmake --build build-asan -j $(JOBS)
	cd build-asan && ctest --output-on-failure -j $(JOBS)

test-windows: windows
	cd build-windows && ctest --output-on-failure -j $(JOBS)

# The Windows program, its zip and its installer, in build-windows/, with the source tarball beside them.
# The static Qt for Windows is built from Debian's qtbase source the first time, and kept under
# ~/.cache/velmora/. Signed when given a certificate: make windows SIGN_PKCS12=school.p12
# SIGN_PASSWORD_FILE=password.txt [SIGN_TIMESTAMP_URL=http://...]
SIGN_PKCS12 ?=
SIGN_PASSWORD_FILE ?=
SIGN_TIMESTAMP_URL ?=
windows: build
	@bash cmake/deps.sh windows
	qt=$$(cmake/windows/build-qt.sh) && $$qt/bin/qt-cmake $$(cmake/fresh-for-qt.sh build-windows $$qt) \
		-S . -B build-windows -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DVELMORA_HOST_BUILD=$(CURDIR)/$(BUILD_DIR) \
		-DVELMORA_SIGN_PKCS12="$(abspath $(SIGN_PKCS12))" -DVELMORA_SIGN_PASSWORD_FILE="$(abspath $(SIGN_PASSWORD_FILE))" \
		-DVELMORA_SIGN_TIMESTAMP_URL="$(SIGN_TIMESTAMP_URL)"
	cmake --build build-windows -j $(JOBS)

test-web: web
	cd build-web && ctest --output-on-failure -j $(JOBS)

# The browser program, in build-web/: index.html, velmora.js, velmora.wasm and Qt's loader, and a zip of
# them. Qt for WebAssembly is built with Debian's emscripten from Debian's qtbase source the first time,
# and kept under ~/.cache/velmora/. emcc's optimiser needs Debian's node modules whichever node runs it.
web: build
	@bash cmake/deps.sh web
	qt=$$(cmake/web/build-qt.sh) && export EMSDK=$$qt/emsdk EMSCRIPTEN=/usr/share/emscripten \
		NODE_PATH=/usr/share/nodejs && $$qt/bin/qt-cmake $$(cmake/fresh-for-qt.sh build-web $$qt) \
		-S . -B build-web -G Ninja \
		-DCMAKE_BUILD_TYPE=Release -DVELMORA_HOST_BUILD=$(CURDIR)/$(BUILD_DIR) $(WEB_OPTIONS) && \
		cmake --build build-web -j $(JOBS)

install: build
	cmake --install $(BUILD_DIR) --prefix $(PREFIX)

# A Debian package, velmora_*.deb in build/: apt install ./build/velmora_*.deb
package: build
	cmake --build $(BUILD_DIR) --target package

# Benchmarks in a Release build, each figure as a ratio to a floor measured in the same run; the browser
# program against a hello-world built with it.
bench: WEB_OPTIONS = -DVELMORA_BENCH=ON
bench: web
	@bash cmake/deps.sh test
	cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DVELMORA_BENCH=ON
	cmake --build build-release -j $(JOBS)
	./build-release/bench/bench_model
	./build-release/bench/bench_run
	XVFB_SCREEN=1280x800x24 tests/e2e/under-xvfb.sh ./build-release/bench/startup 21 ./build-release/velmora \
		./build-release/bench/content_floor ./build-release/bench/bare_window
	/usr/bin/python3 bench/web_startup.py 15 build-web build-web/bench/bare_window build-web/bench/content_floor

# A long random session with a fresh seed, which it prints: replay a failure with --seed and --steps.
soak: build
	@bash cmake/deps.sh test
	tests/e2e/under-xvfb.sh /usr/bin/python3 tests/e2e/monkey.py ./$(BUILD_DIR)/velmora \
		--seconds $(SECONDS)

clean:
	rm -rf $(BUILD_DIR) build-release build-asan build-windows build-web

# The two commands of the README: `make run` and `make test`. Everything else is a helper.
JOBS ?= $(shell nproc)
export SVOX_LOOPBACK := 1

# What the demo starts or offers: the two programs, the simulated device and the decoder.
RUN_TARGETS := SVOX_ProgTool SVOX_Update svox_devsim svox_decode
# The demo and the benchmarks share one Release build folder, so a `make bench` after a
# `make run` compiles only the benchmarks and their fixtures. Neither needs the tests.
CONFIGURE_RELEASE := cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release -DSVOX_BUILD_TESTS=OFF

.PHONY: run test deps build-run build-test build-bench fuzz bench package package-test clean format

deps:
	./scripts/install-deps.sh

build-run: deps
	$(CONFIGURE_RELEASE) -DSVOX_BENCH=OFF
	cmake --build build/release -j $(JOBS) --target $(RUN_TARGETS)

build-test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSVOX_SANITIZE=ON -DSVOX_BUILD_TESTS=ON
	cmake --build build/test -j $(JOBS)

build-bench: deps
	$(CONFIGURE_RELEASE) -DSVOX_BENCH=ON
	cmake --build build/release -j $(JOBS)

run: build-run
	./scripts/demo.sh build/release

test: build-test
	./scripts/run-tests.sh build/test

# The Debian packages (build/package/packages/*.deb) from a Release build with Debian's
# hardening flags; `package-test` installs them into this system, runs and removes them (root
# or sudo; CI runs it after `make test`).
package: deps
	JOBS=$(JOBS) ./scripts/build-package.sh build/package

package-test: package
	./scripts/test-package.sh build/package

fuzz: deps
	./scripts/fuzz.sh

bench: build-bench
	./scripts/bench.sh build/release

# Applies .clang-format to every C++ file of the project.
format: deps
	git ls-files '*.h' '*.cpp' | xargs clang-format -i

clean:
	rm -rf build

# The two commands of the README: `make run` and `make test`. Everything else is a helper.
JOBS ?= $(shell nproc)
export SVOX_LOOPBACK := 1

.PHONY: run test deps build-release build-test fuzz bench clean

deps:
	./scripts/install-deps.sh

build-release: deps
	cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release
	cmake --build build/release -j $(JOBS)

build-test: deps
	cmake -S . -B build/test -G Ninja -DCMAKE_BUILD_TYPE=Debug -DSVOX_SANITIZE=ON
	cmake --build build/test -j $(JOBS)

run: build-release
	./scripts/demo.sh build/release

test: build-test
	./scripts/run-tests.sh build/test

fuzz: deps
	./scripts/fuzz.sh

bench: build-release
	./scripts/bench.sh build/release

clean:
	rm -rf build

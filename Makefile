# Quick start: `make run` builds and starts Marnu, `make test` builds and runs every test.
BUILD ?= build
JOBS ?= $(shell nproc)

.PHONY: run test build deps configure bench clean translations

# The program and its manual only: the tests and fuzzers wait for `make test`.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target marnu marnu_manuale
	./$(BUILD)/src/app/marnu

test: build
	cd $(BUILD) && QT_QPA_PLATFORM=offscreen ctest --output-on-failure -j $(JOBS)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

configure: deps
	cmake -S . -B $(BUILD) -G Ninja

deps:
	scripts/install-deps.sh

# Refreshes translations/*.ts from the sources: new texts appear there untranslated.
translations: configure
	cmake --build $(BUILD) --target update_translations

bench: deps
	cmake -S . -B $(BUILD)-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DMARNU_BUILD_BENCH=ON -DMARNU_BUILD_TESTS=OFF
	cmake --build $(BUILD)-bench -j $(JOBS)
	mkdir -p $(BUILD)-bench/results
	for b in $(BUILD)-bench/bench/bench_*; do [ -f $$b ] && [ -x $$b ] || continue; \
	  QT_QPA_PLATFORM=offscreen $$b \
	  --benchmark_out=$(BUILD)-bench/results/$$(basename $$b).json --benchmark_out_format=json; done
	python3 bench/summary.py $(BUILD)-bench/results

clean:
	rm -rf $(BUILD) $(BUILD)-bench

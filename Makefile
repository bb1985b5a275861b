# Thin wrapper over CMake. `make run` and `make test` are all a newcomer needs;
# CMake can be called directly on the same trees.
JOBS        ?= $(shell nproc)
RUN_DIR     := build/release
TEST_DIR    := build/test
BENCH_DIR   := build/bench
FUZZ_DIR    := build/fuzz
FUZZ_SECONDS ?= 20
GEN         := -G Ninja

.PHONY: all deps run build test bench fuzz clean

all: build

deps:
	@./scripts/install-deps

build: deps
	@cmake -S . -B $(RUN_DIR) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_TESTS=OFF -DHV_BENCH=OFF >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS) --target Hushvault

run: build
	./$(RUN_DIR)/Hushvault $(ARGS)

test: deps
	@cmake -S . -B $(TEST_DIR) $(GEN) -DCMAKE_BUILD_TYPE=Debug -DHV_SANITIZE=ON -DHV_BENCH=OFF >/dev/null
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@mkdir -p $(TEST_DIR)/test-tmp
	cd $(TEST_DIR) && ctest --output-on-failure -j $(JOBS)

bench: deps
	@cmake -S . -B $(BENCH_DIR) $(GEN) -DCMAKE_BUILD_TYPE=Release -DHV_TESTS=OFF >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS) --target benchmarks
	@for b in $(BENCH_DIR)/Bench*; do [ -x "$$b" ] && "$$b" || exit 1; done

fuzz: deps
	@cmake -S . -B $(FUZZ_DIR) $(GEN) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DHV_FUZZ=ON \
		-DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ >/dev/null
	@cmake --build $(FUZZ_DIR) -j $(JOBS) --target fuzzers
	@./scripts/run-fuzzers $(FUZZ_DIR) $(FUZZ_SECONDS)

clean:
	rm -rf build

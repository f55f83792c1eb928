# The two everyday commands: `make run` plays, `make test` checks everything.
# Recipes use bash whatever /bin/sh is (dash on Debian).
SHELL     := /bin/bash
JOBS      ?= $(shell nproc)
RUN_DIR   := build
TEST_DIR  := build-test
TSAN_DIR  := build-tsan
BENCH_DIR := build-bench
BASE      := $(RUN_DIR)/bin
# `make test` knob: library files compiled per unit in the tests' build (1
# compiles each file on its own).
UNITY_BATCH   ?= 8
# Cores the tests take at once: ctest counts each test by the programs it
# keeps busy (its measured cores, tests/costes_medidos.txt), so a test that
# starts three programs takes three. On up to four cores, half as many again
# as the cores: a test that waits (a program starting, a web deadline)
# leaves a large share of so few cores idle meanwhile, yet the tests are
# mostly busy, so that on two cores a fourth test only halved the pace of
# every other (the suite took as long, each test twice its seconds). On
# more, one a core: the idle shares are small there, and the longest tests,
# whose programs hand each frame along one after another, would only wait
# for a core at every hand-over.
TEST_JOBS     ?= $(shell echo $$(( $(JOBS) <= 4 ? $(JOBS) + $(JOBS) / 2 : $(JOBS) )))
# Seconds a test shard should take on an idle machine (smaller: more
# shards). Its tests share the cores with TEST_JOBS - JOBS more, which
# stretch it by as much: cut for the cores, so that a shard ends near 12 s
# however few they are, and no lone program nears ctest's patience.
SHARD_SECONDS ?= $(shell echo $$(( 12 * $(JOBS) / $(TEST_JOBS) )))
# Ninja where installed: a program's sources compile while the libraries it
# links are still being built, which keeps every core busy. A build folder
# keeps the generator it was first made with.
generator = $(if $(wildcard $(1)/CMakeCache.txt),,$(if $(shell command -v ninja),-G Ninja))
# The tests' build: sanitizers, test programs compiled several files to a unit.
test_configure = cmake $(call generator,$(TEST_DIR)) -S . -B $(TEST_DIR) -DCMAKE_BUILD_TYPE=Debug "-DCMAKE_CXX_FLAGS_DEBUG=-g1 -O1" -DBRAKKON_SANITIZE=ON -DBRAKKON_UNITY_LIBRARIES=$(if $(filter 1,$(UNITY_BATCH)),OFF,ON) -DBRAKKON_UNITY_LIBRARIES_BATCH=$(UNITY_BATCH) -DBRAKKON_TEST_SHARD_SECONDS=$(SHARD_SECONDS) >/dev/null

.PHONY: run test test-costes test-tsan test-tsan-build test-tsan-run bench setup build programs clean servicio

setup:
	@scripts/setup

# Plain optimised build with debug info; the base folder is build/bin.
build: setup
	@cmake $(call generator,$(RUN_DIR)) -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKKON_SANITIZE=OFF >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS)

# Only what `make run` runs: the program and the sample-data generator.
programs: setup
	@cmake $(call generator,$(RUN_DIR)) -S . -B $(RUN_DIR) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBRAKKON_SANITIZE=OFF >/dev/null
	@cmake --build $(RUN_DIR) -j $(JOBS) --target brakkon brakkon-datos

run: programs
	@# The sample content is made when it is missing or its generator changed
	@# (a missing stamp counts as older); an existing Brakkon.ini is never replaced.
	@if [ ! -e $(BASE)/.datos-generados ] || [ $(BASE)/brakkon-datos -nt $(BASE)/.datos-generados ]; then \
	  echo "Generating the sample content..." && $(BASE)/brakkon-datos $(BASE) && touch $(BASE)/.datos-generados; fi
	@cd $(BASE) && exec ./brakkon $(ARGS)

# Tests run with AddressSanitizer and UndefinedBehaviorSanitizer, headless;
# then the network transport's threads under ThreadSanitizer. That small
# build goes beside the main one at a lower priority, taking the cores the
# main build and the tests leave idle (while they link, make the sample
# data or wait on their longest tests), and its tests run as soon as it is
# built; what it says is shown at the end. Libraries compile several files
# to a unit (the program's own build compiles each file on its own).
test: setup
	@$(test_configure)
	@cmake $(call generator,$(TSAN_DIR)) -S cmake/tsan -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@( nice -n 10 $(MAKE) --no-print-directory test-tsan-build TSAN_JOBS=$(TSAN_JOBS) && \
	   $(MAKE) --no-print-directory test-tsan-run ) > $(TSAN_DIR)/salida.log 2>&1 & tsan=$$!; \
	status=0; \
	cmake --build $(TEST_DIR) -j $(JOBS) || status=1; \
	if [[ $$status -eq 0 ]]; then \
	  cd $(TEST_DIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy \
	    ctest --output-on-failure -j $(TEST_JOBS) --timeout 300 || status=1; cd - >/dev/null; \
	fi; \
	wait $$tsan || { status=1; echo "ThreadSanitizer part failed:"; }; \
	cat $(TSAN_DIR)/salida.log; \
	exit $$status

# Measures every test of the tests' build (or those of ctest's regex
# `R=...`) and writes what each took into tests/costes_medidos.txt, by which
# the shards are cut: run it on an idle machine after tests grew or moved.
test-costes: setup
	@$(test_configure)
	@cmake --build $(TEST_DIR) -j $(JOBS)
	@rm -rf $(TEST_DIR)/costes && mkdir -p $(TEST_DIR)/costes
	@cd $(TEST_DIR) && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy BRAKKON_MEDIR=$(CURDIR)/$(TEST_DIR)/costes \
	  ctest -j $(TEST_JOBS) --timeout 300 $(if $(R),-R '$(R)') || echo "Some tests failed: their lines are kept."
	@scripts/costes_pruebas $(TEST_DIR)/costes $(TEST_DIR)/tests tests/costes_medidos.txt

# The network transport's threads again under ThreadSanitizer (a small build
# of the network libraries and their tests only).
TSAN_JOBS ?= $(shell echo $$(( ($(JOBS) + 1) / 2 )))
test-tsan: setup
	@cmake $(call generator,$(TSAN_DIR)) -S cmake/tsan -B $(TSAN_DIR) -DCMAKE_BUILD_TYPE=Debug >/dev/null
	@$(MAKE) --no-print-directory test-tsan-build TSAN_JOBS=$(JOBS)
	@$(MAKE) --no-print-directory test-tsan-run

test-tsan-build:
	@cmake --build $(TSAN_DIR) -j $(TSAN_JOBS)

test-tsan-run:
	@SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy TSAN_OPTIONS="halt_on_error=1" $(TSAN_DIR)/test_red_tsan

bench: setup
	@cmake $(call generator,$(BENCH_DIR)) -S . -B $(BENCH_DIR) -DCMAKE_BUILD_TYPE=Release -DBRAKKON_SANITIZE=OFF -DBRAKKON_BENCH=ON >/dev/null
	@cmake --build $(BENCH_DIR) -j $(JOBS)
	@for b in $(BENCH_DIR)/bench/bench_*; do [ -x $$b ] && SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy $$b; done; true

# The local stand-in of the web service on 127.0.0.1 (state in build/servicio).
servicio: setup
	@python3 tools/servicio_web.py --puerto $(or $(PUERTO),8765) --datos $(RUN_DIR)/servicio

clean:
	rm -rf $(RUN_DIR) $(TEST_DIR) $(BENCH_DIR) $(TSAN_DIR)

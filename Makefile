# make | make test | make play | make host | make bench | make soak | make fuzz
# make install | make uninstall [PREFIX=/usr/local] [DESTDIR=staging folder]
BUILD      ?= build
ASAN_BUILD ?= build-asan
BENCH_BUILD ?= build-bench
GAME_DIR   ?= game
SOAK_SECONDS ?= 120
CMAKE_FLAGS ?=
# Each benchmark runs this often; the table takes the medians.
BENCH_REPETITIONS ?= 3
BENCH_ARGS ?=

.PHONY: all deps test-deps test play host bench soak fuzz clean

all: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)

deps:
	@scripts/ensure-deps

# The tests also need the tools they run against (a mail tosser, telnet, ssh, a browser).
test-deps:
	@scripts/ensure-deps --test

test: test-deps all
	@cd $(BUILD) && ctest --output-on-failure -j2
	@cmake -S . -B $(ASAN_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVANTREL_SANITIZE=ON $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(ASAN_BUILD)
	@cd $(ASAN_BUILD) && ctest --output-on-failure -j2

play: all
	@scripts/prepare-game $(GAME_DIR)
	@cd $(GAME_DIR) && $(abspath $(BUILD))/vantrel /L

# The game served over telnet, SSH and the web (see docs/hosting.md); Ctrl-C ends it.
host: all
	@scripts/prepare-game $(GAME_DIR)
	@cd $(GAME_DIR) && $(abspath $(BUILD))/vantrel-host

bench:
	@scripts/ensure-deps --bench
	@cmake -S . -B $(BENCH_BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON >/dev/null
	@cmake --build $(BENCH_BUILD)
	@$(BENCH_BUILD)/vantrel_bench --benchmark_repetitions=$(BENCH_REPETITIONS) \
	  --benchmark_report_aggregates_only=true $(BENCH_ARGS)

# Eight nodes of scripted random play on one directory, the daily run in the middle,
# then the files checked.
soak: all
	@$(BUILD)/tests/soak/vantrel_soak --seconds $(SOAK_SECONDS)

fuzz:
	@cmake -S . -B build-fuzz -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DVANTREL_FUZZ=ON >/dev/null
	@cmake --build build-fuzz

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(BENCH_BUILD) build-fuzz

# make install: the programs (vantrel and vantrel-host in PREFIX/games, vantrel-admin in
# PREFIX/bin), stripped, with their debug information beside them in .debug/; the shipped
# data under share/vantrel, the documents, the manual pages, the socket helper in
# lib/vantrel and the systemd units in lib/systemd/system (none enabled). It makes no
# user and no game directory: the sysop guide says how.
PREFIX ?= /usr/local
.PHONY: install uninstall
install: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_INSTALL_PREFIX=$(PREFIX) $(CMAKE_FLAGS) >/dev/null
	@cmake --build $(BUILD)
	@DESTDIR=$(DESTDIR) cmake --install $(BUILD)
	@DESTDIR=$(DESTDIR) scripts/split-debug $(BUILD)/install_manifest.txt

# Removes what the last make install put there (build/install_manifest.txt lists it).
uninstall:
	@DESTDIR=$(DESTDIR) scripts/uninstall $(BUILD)/install_manifest.txt

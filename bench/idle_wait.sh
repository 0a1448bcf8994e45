#!/bin/sh
# Shows the CPU share of a process that waits for input for a while (default 10 s).
# Usage: bench/idle_wait.sh [seconds]
set -eu
cd "$(dirname "$0")/.."
cmake -S . -B build-bench -G Ninja -DCMAKE_BUILD_TYPE=Release -DVANTREL_BENCH=ON >/dev/null
cmake --build build-bench --target idle_wait >/dev/null
exec build-bench/idle_wait "${1:-10}"

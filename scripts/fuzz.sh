#!/bin/sh
# Builds the libFuzzer targets with clang in fuzz-build/ and runs each for the given number of
# seconds (default 60), starting from the seed inputs in fuzz/corpus/<target>/. Findings are
# written to fuzz-build/findings/. Usage: scripts/fuzz.sh [seconds] [target...]
set -eu
cd "$(dirname "$0")/.."
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-"fuzz_records fuzz_anycodable fuzz_chatframe"}

# -fno-sanitize=function: clang 14 cannot emit that check for coroutine bodies.
CC=clang CXX=clang++ cmake -S . -B fuzz-build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DVELMORAN_BUILD_FUZZ=ON -DVELMORAN_BUILD_TESTS=OFF -DVELMORAN_BUILD_BENCH=OFF \
    -DCMAKE_CXX_FLAGS="-fsanitize=address,undefined,fuzzer-no-link -fno-sanitize-recover=undefined -fno-sanitize=function" >/dev/null
cmake --build fuzz-build --target $targets -j2

mkdir -p fuzz-build/findings
for target in $targets; do
    mkdir -p "fuzz-build/corpus/$target"
    echo "== $target for ${seconds}s"
    "fuzz-build/fuzz/$target" -max_total_time="$seconds" -print_final_stats=1 \
        -artifact_prefix="fuzz-build/findings/$target-" "fuzz-build/corpus/$target" "fuzz/corpus/$target"
done

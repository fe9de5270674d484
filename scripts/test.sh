#!/usr/bin/env bash
# Builds everything with AddressSanitizer and UBSan and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
build=build-test
cmake -S . -B "$build" -DCMAKE_BUILD_TYPE=Debug -DKV_SANITIZE=ON -DCI_WERROR=ON >/dev/null
cmake --build "$build" -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/testing/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# The fuzz targets of the readers of outside bytes, built with clang and run
# over their seed corpora for a bounded number of inputs.
fuzz=build-fuzz
CXX=clang++ cmake -S . -B "$fuzz" -DCMAKE_BUILD_TYPE=Debug -DKV_FUZZ=ON -DKV_BUILD_TESTS=OFF -DCI_WERROR=ON >/dev/null
cmake --build "$fuzz" -j"$(nproc)" --target kv_fuzzers
(cd "$fuzz" && ctest -L fuzz --output-on-failure -j"$(nproc)" --timeout 600)

# Every test suite; the last lines of this run are the summary of the whole suite.
(cd "$build" && dbus-run-session -- ctest --output-on-failure -j"$(nproc)" --timeout 600)

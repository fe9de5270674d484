#!/usr/bin/env bash
# Compiles every file of the suite as g++ compiles it, without precompiled
# headers and with warnings in the project's own files as errors, in one
# build of one tree: the README's run command's tree (build/, with the test
# suites: scripts/build.sh --check). What the four programs need (their
# libraries and files, and the generators their build runs) is compiled
# optimised (-O1) and linked, the warnings g++'s optimiser gives as errors
# too; the files of the test suites, the tools and the benchmarks (not the
# fuzz targets, which need clang) stop before code generation
# (scripts/syntax-only.sh): each file includes what it uses and g++ accepts
# it without a warning. Each file is parsed once; every file is tried
# (ninja -k 0) and the failed ones are listed. The run command then finds
# the programs built.
#   scripts/gcc-check.sh
# KV_JOBS sets the parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
mkdir -p build
log=build/check.log
status=0
bash scripts/build.sh --check >"$log" 2>&1 || status=$?
echo "g++ check: $(grep -c ' Building CXX object ' "$log" || true) files compiled"
if [ "$status" -ne 0 ]; then
  # From each failed step's line on ("FAILED: ..."): the compiler's messages.
  sed -n '/^FAILED: /,/^\[[0-9]*\/[0-9]*\] /p' "$log" | grep -v '^\[[0-9]*/[0-9]*\] ' | head -n 200
  echo "g++ check failed: $(grep -c '^FAILED: ' "$log") steps (the whole output in $log)"
  tail -n 20 "$log"
  exit "$status"
fi
echo "g++ check: every file compiles without a warning; the four programs build and link"

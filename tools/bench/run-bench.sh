#!/usr/bin/env bash
# Runs one benchmark once as a test of the test command (CTest label
# "bench"): in folders of its own (settings, data, runtime and temporary
# files), removed after. It fails when the benchmark fails: its exit status,
# or a figure that ends in "FAILED". A figure beyond its target ("missed")
# is a figure and no failure: the benchmarks' targets are for a release
# build on a quiet machine (docs/development.md).
#   tools/bench/run-bench.sh <benchmark> [option...]
set -uo pipefail
dir=$(mktemp -d "${TMPDIR:-/tmp}/kvbench-XXXXXX") || exit 1
trap 'rm -rf "$dir"' EXIT
mkdir -p "$dir/config" "$dir/data" "$dir/runtime" "$dir/tmp"
chmod 700 "$dir/runtime"
XDG_CONFIG_HOME="$dir/config" XDG_DATA_HOME="$dir/data" XDG_RUNTIME_DIR="$dir/runtime" TMPDIR="$dir/tmp" \
  QT_QPA_PLATFORM="${QT_QPA_PLATFORM:-offscreen}" "$@" | tee "$dir/figures"
status=${PIPESTATUS[0]}
if grep -q '| FAILED$' "$dir/figures"; then
  echo "$(basename "$1"): a run failed (a figure ends in FAILED)"
  [ "$status" -ne 0 ] || status=1
fi
[ "$status" -eq 0 ] || echo "$(basename "$1"): failed (exit status $status)"
exit "$status"

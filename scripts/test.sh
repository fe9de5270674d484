#!/usr/bin/env bash
# Builds everything once with clang, AddressSanitizer and UBSan (the fuzz
# targets linked with libFuzzer from the same objects) and runs every test
# suite under CTest, the bounded fuzz runs (label "fuzz") and the desktop
# stage (label "desktop", testing/desktop) beside them.
# KV_JOBS sets the parallelism (default: every core). The cases run
# shuffled: each process takes cases of several suites, in an order of the
# seed KV_TEST_SHUFFLE (default: one taken from the commit checked out, so a
# run of the same commit, CI's included, deals the same processes, and each
# new commit another order; printed, give it again to deal the same).
# CTest starts the tests of the longest cases first, by the table of the
# cases' times (testing/case-times.txt); the run's own times are left in
# build-test/case-reports/ (scripts/case-times.sh writes the table of them).
# From the start, niced beside the build and the suites, g++ compiles every
# file once, without precompiled headers, warnings as errors, in the run
# command's tree (build/; scripts/gcc-check.sh): the four programs built
# and linked as the run command builds them (-O1), the files of the suites
# and the tools up to code generation: a missing include that a
# precompiled header hides, a warning only g++ or its optimiser gives, or a
# failing g++ link fails the test command too. First, the lines of C++ the
# change touches are checked against .clang-format (scripts/format-check.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
format_status=0
bash scripts/format-check.sh || format_status=$?
build=build-test
jobs="${KV_JOBS:-$(nproc)}"

# A build tree of another compiler or generator is made afresh.
if [ -f "$build/CMakeCache.txt" ] &&
   ! { grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt" &&
       grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*clang++' "$build/CMakeCache.txt"; }; then
  echo "$build/ was configured for another compiler or generator: building it afresh"
  rm -rf "$build"
fi
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# ccache takes the paths below the checkout as relative ones and leaves the
# build folder out of its hash, so a clone elsewhere (CI's clean clone) finds
# what another clone of the same sources compiled (the line tables of such an
# object then name the folder of the clone that compiled it first); a file
# built over a precompiled header compiles again, as the header names the
# folder of its own clone.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"

now() { date +%s.%N; }
seconds() { awk -v a="$1" -v b="$2" 'BEGIN { printf "%.0f", b - a }'; }
# The processor time of the finished children of a process (default: this
# script), in seconds. The g++ check and the suite write theirs to a file of
# their own: the shell reaps a background child when it ends, so a delta
# of this script's would count the check in the step it ended beside.
cpu() { awk -v tck="$(getconf CLK_TCK)" '{ printf "%.0f", ($16 + $17) / tck }' "/proc/${1:-$$}/stat"; }

mkdir -p "$build"
check_log="$build/gcc-check.log"
check_start=$(now)
# Niced from the start: it takes the cores the clang build and the suites
# leave (the build's links, the suites' waits on the simulated radio and
# the X servers); in a process group of its own, ended with the script. A
# session of its own is a scheduling group of its own where the kernel
# groups by session (autogroup), which shares the cores equally between
# groups whatever their processes' nice values: the group is niced too.
rm -f "$build/gcc-check.cpu" "$build/suite.cpu"
KV_JOBS="$jobs" setsid bash -c 'echo 19 >/proc/self/autogroup 2>/dev/null || true
                                nice -n 19 bash scripts/gcc-check.sh
                                status=$?
                                awk -v tck="$(getconf CLK_TCK)" "{ printf \"%.0f\", (\$16 + \$17) / tck }" /proc/$$/stat >"$0/gcc-check.cpu"
                                exit $status' "$build" >"$check_log" 2>&1 &
check_pid=$!
trap 'kill -- -"$check_pid" 2>/dev/null || true' EXIT

build_start=$(now)
build_cpu=$(cpu)
# Line tables are the debug information the sanitizers' reports need (file
# and line of every frame); full debug information would double the time of
# compiling and linking the tests.
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG=-gline-tables-only -DKV_SANITIZE=ON -DKV_FUZZ=ON -DCI_WERROR=ON "${launcher[@]}" >/dev/null
cmake --build "$build" -j"$jobs"
build_end=$(now)
build_cpu=$(( $(cpu) - build_cpu ))

export QT_QPA_PLATFORM=offscreen
export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1"
export LSAN_OPTIONS="suppressions=$PWD/testing/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

# Every test suite and every fuzz run in one CTest run: the fuzz runs start
# first (each for its share of the fuzzing budget) and the suites fill the
# other cores. Its summary is the last line CTest writes.
rm -f "$build"/fuzz-artifacts/*.span
rm -f "$build"/testing/desktop/spans/*.span
if [ -z "${KV_TEST_SHUFFLE:-}" ]; then
  if commit=$(git rev-parse --short=7 HEAD 2>/dev/null); then
    KV_TEST_SHUFFLE=$(( 16#$commit % 1000000 ))
  else
    KV_TEST_SHUFFLE=$(( $(date +%s) % 1000000 ))
  fi
fi
export KV_TEST_SHUFFLE
export KV_CASE_REPORTS="$PWD/$build/case-reports"
rm -rf "$KV_CASE_REPORTS"
mkdir -p "$KV_CASE_REPORTS"
echo "The cases run shuffled with KV_TEST_SHUFFLE=$KV_TEST_SHUFFLE"
log="$build/ctest.log"
suite_start=$(now)
set +e
(cd "$build" && dbus-run-session -- ctest --output-on-failure --no-label-summary -j"$jobs" --timeout 600
 status=$?
 cpu "$BASHPID" >suite.cpu
 exit $status) 2>&1 | tee "$log"
status=${PIPESTATUS[0]}
suite_end=$(now)
wait "$check_pid"
check_status=$?
suite_cpu=$(cat "$build/suite.cpu" 2>/dev/null || echo "?")
check_cpu=$(cat "$build/gcc-check.cpu" 2>/dev/null || echo "?")
set -e
check_end=$(now)
if [ "$check_status" -ne 0 ]; then
  echo
  echo "The g++ check (scripts/gcc-check.sh) failed:"
  tail -n 200 "$check_log"
  [ "$status" -ne 0 ] || status=$check_status
fi

# The fuzzing's wall time: from the first run's start to the last one's end.
fuzz=$(cat "$build"/fuzz-artifacts/*.span 2>/dev/null |
       awk 'NR == 1 || $1 < a { a = $1 } NR == 1 || $2 > b { b = $2 } END { if (NR) print b - a; else print 0 }')
# The desktop stage's wall time (the staged programs on X servers of their
# own): from the first case's start to the last one's end.
desktop=$(cat "$build"/testing/desktop/spans/*.span 2>/dev/null |
          awk 'NR == 1 || $1 < a { a = $1 } NR == 1 || $2 > b { b = $2 } END { if (NR) printf "%.0f", b - a; else print 0 }')
echo "Desktop stage: ${desktop} s (beside the suite)"
echo
echo "Wall time: build $(seconds "$build_start" "$build_end") s (processor time ${build_cpu} s), fuzz ${fuzz} s (beside the suite), suite $(seconds "$suite_start" "$suite_end") s (processor time ${suite_cpu} s, the fuzz runs, benchmarks and desktop stage included), g++ check $(seconds "$check_start" "$check_end") s (beside both; processor time ${check_cpu} s)"
grep -E '^[0-9]+% tests passed' "$log" | tail -n 1 || echo "CTest did not finish"
[ "$check_status" -eq 0 ] || echo "The g++ check failed (see above; $check_log)"
if [ "$format_status" -ne 0 ]; then
  echo "The format check failed (scripts/format-check.sh, at the start)"
  [ "$status" -ne 0 ] || status=$format_status
fi
exit "$status"

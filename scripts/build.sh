#!/usr/bin/env bash
# Builds programs of the suite as the README's run command starts them: in
# build/, optimised (Release at -O1, without debug information: -O2 and
# debug information lengthen the build by a quarter and a fifth, and the
# programs wait on the radio and the user, not on their own code),
# with the system compiler (g++) and without precompiled headers, with
# ccache when installed.
#   scripts/build.sh [--werror | --check] [target...]   (default: the four programs)
# --werror makes a warning in the project's own files an error (CI_WERROR),
# as the test command builds them; the tree keeps it for later builds.
# --check is the test command's g++ check (scripts/gcc-check.sh): the same
# tree with the test suites, warnings as errors, and the whole tree built
# (every file tried, ninja -k 0): what the four programs need is compiled
# and linked as above, every other file (the suites, the tools, the
# benchmarks) only parsed (scripts/syntax-only.sh). A tree made first by
# the run command has no tests; one made by the check keeps them, and a
# later run command builds its program alone in it.
# KV_JOBS sets the build's parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
build=build
options=()
check=0
case "${1:-}" in
  --werror) options+=(-DCI_WERROR=ON); shift ;;
  --check)
    check=1
    options+=(-DCI_WERROR=ON -DKV_BUILD_TESTS=ON "-DKV_SYNTAX_ONLY_LAUNCHER=$PWD/scripts/syntax-only.sh")
    shift ;;
esac
targets=("$@")
[ ${#targets[@]} -gt 0 ] || targets=(KV4700Mavek KV4700Ralun KV4700Vesko Vx5000_Quelm)

# A build tree of another compiler or generator is made afresh.
if [ -f "$build/CMakeCache.txt" ] &&
   ! { grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt" &&
       grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*g++$' "$build/CMakeCache.txt"; }; then
  echo "$build/ was configured for another compiler or generator: building it afresh"
  rm -rf "$build"
fi
[ -f "$build/CMakeCache.txt" ] || [ "$check" -eq 1 ] || options+=(-DKV_BUILD_TESTS=OFF)
command -v ccache >/dev/null && options+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
# ccache takes the paths below the checkout as relative ones and leaves the
# build folder out of its hash, so a clone elsewhere (CI's clean clone) finds
# what another clone of the same sources compiled (the line tables of such an
# object then name the folder of the clone that compiled it first); a file
# built over a precompiled header compiles again, as the header names the
# folder of its own clone.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
export CCACHE_NOHASHDIR="${CCACHE_NOHASHDIR:-1}"
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Release \
  "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" -DKV_PCH=OFF "${options[@]}" >/dev/null
if [ "$check" -eq 1 ]; then
  cmake --build "$build" -j"${KV_JOBS:-$(nproc)}" -- -k 0
else
  cmake --build "$build" -j"${KV_JOBS:-$(nproc)}" --target "${targets[@]}"
fi

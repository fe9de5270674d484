#!/usr/bin/env bash
# Compiles every file of the suite as g++ compiles it, without precompiled
# headers and with warnings in the project's own files as errors, in two
# steps:
#   1. the files of the test suites and the tools (not the fuzz targets,
#      which need clang), stopping before code generation (-fsyntax-only),
#      in build-check/: each file includes what it uses and g++ accepts it
#      without a warning (every file is tried, ninja -k 0; the failed ones
#      are listed);
#   2. the README's run command's own build of the four programs
#      (scripts/build.sh --werror, in build/): g++ compiles their files,
#      optimised (-O1), and links them, the warnings its optimiser gives
#      too as errors.
# The programs' files are the second step's alone: compiled whole there,
# they are not parsed twice.
#   scripts/gcc-check.sh
# KV_JOBS sets the parallelism (default: every core). The second step runs
# when the first has passed.
set -euo pipefail
cd "$(dirname "$0")/.."
build=build-check
if [ -f "$build/CMakeCache.txt" ] &&
   ! { grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' "$build/CMakeCache.txt" &&
       grep -q '^CMAKE_CXX_COMPILER:[A-Z]*=.*g++$' "$build/CMakeCache.txt"; }; then
  echo "$build/ was configured for another compiler or generator: building it afresh"
  rm -rf "$build"
fi
cmake -S . -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG= \
  -DKV_PCH=OFF -DCI_WERROR=ON -DCMAKE_CXX_COMPILER_LAUNCHER="$PWD/scripts/syntax-only.sh" \
  "-DCMAKE_CXX_LINKER_LAUNCHER=$PWD/scripts/syntax-only.sh;--link" >/dev/null
# Every object file of the tree but the four programs' (the second step's),
# and what they wait for (the generated moc and form sources); nothing is
# linked.
programs=(KV4700Mavek KV4700Ralun KV4700Vesko Vx5000_Quelm)
ninja -C "$build" -t inputs "${programs[@]}" | grep '\.o$' | sort -u >"$build/program-objects.txt"
mapfile -t objects < <(ninja -C "$build" -t targets all | sed -n 's/^\(.*\.o\): CXX_COMPILER.*/\1/p' |
                       grep -vxF -f "$build/program-objects.txt")
echo "g++ check: ${#objects[@]} files"
log="$build/check.log"
status=0
ninja -C "$build" -k 0 -j"${KV_JOBS:-$(nproc)}" "${objects[@]}" >"$log" 2>&1 || status=$?
if [ "$status" -ne 0 ]; then
  # From each failed step's line on ("FAILED: ..."): the compiler's messages.
  sed -n '/^FAILED: /,/^\[[0-9]*\/[0-9]*\] /p' "$log" | grep -v '^\[[0-9]*/[0-9]*\] ' | head -n 200
  echo "g++ check failed: $(grep -c '^FAILED: ' "$log") files (the whole output in $log)"
  exit "$status"
fi
echo "g++ check: every file compiles without a warning"
echo "g++ check: the run command's build of the four programs (scripts/build.sh --werror)"
if ! bash scripts/build.sh --werror "${programs[@]}"; then
  echo "g++ check failed: the run command's build (scripts/build.sh --werror)"
  exit 1
fi
echo "g++ check: the four programs build and link without a warning"

#!/usr/bin/env bash
# Compiler and linker launcher of scripts/gcc-check.sh. A compile runs with
# -fsyntax-only (the dependency file is still written) and leaves an empty
# object file, so that the build tool takes the file as compiled; a link
# (first argument --link) leaves in its place a program that does nothing
# (the build's generators run by the steps the compiles wait for, such as
# the schema databases, then write nothing).
link=0
if [ "${1:-}" = --link ]; then
  link=1
  shift
fi
out=""
prev=""
for arg in "$@"; do
  [ "$prev" = "-o" ] && out="$arg"
  prev="$arg"
done
if [ "$link" -eq 1 ]; then
  [ -z "$out" ] || { printf '#!/bin/sh\nexit 0\n' >"$out" && chmod +x "$out"; }
  exit
fi
# g++ collects its garbage whenever its heap has grown by a part set by the
# machine's memory, which took about a tenth of the time of a file parsing
# Qt's widget headers: here it collects only past half a gigabyte (the
# heaviest file of the suites peaks at about 600 MB; 15 at once fit beside
# the build).
"$@" -fsyntax-only --param ggc-min-expand=100 --param ggc-min-heapsize=524288 || exit
[ -z "$out" ] || : >"$out"

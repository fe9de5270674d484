#!/usr/bin/env bash
# Compiler and linker launcher of scripts/gcc-check.sh. A compile runs with
# -fsyntax-only (the dependency file is still written) and leaves an empty
# object file, so that the build tool takes the file as compiled; a link
# (first argument --link) only leaves its empty output.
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
if [ "$link" -eq 0 ]; then
  "$@" -fsyntax-only || exit
fi
[ -z "$out" ] || : >"$out"

#!/usr/bin/env bash
# Writes the table of the cases' times (testing/case-times.txt) from the
# reports of a run of the test command (the GoogleTest reports its test
# processes left in build-test/case-reports/, KV_CASE_REPORTS): a line
# "executable Suite.Case milliseconds" for each case that ran half a second
# or more, in the order of the names (a case the table lacks counts as
# 0.1 s). CTest starts the tests of the longest cases first by it, and
# a case of ten seconds or more runs alone in its process
# (cmake/TestGroups.cmake). Run it after a whole run of scripts/test.sh
# that passed, and commit the table with the change that made a case long.
#   scripts/case-times.sh [reports folder]
set -euo pipefail
cd "$(dirname "$0")/.."
reports="${1:-build-test/case-reports}"
table=testing/case-times.txt
shopt -s nullglob
files=("$reports"/*.xml)
if [ ${#files[@]} -eq 0 ]; then
  echo "case-times: no reports in $reports (run scripts/test.sh first)" >&2
  exit 1
fi
{
  echo "# The time each GoogleTest case took in a whole run of the test command"
  echo "# (sanitized build, every suite beside the others), in milliseconds, for"
  echo "# the cases of half a second or more: written by scripts/case-times.sh"
  echo "# from that run's reports."
  for f in "${files[@]}"; do
    exe=$(basename "$f" .xml)
    exe=${exe%-*}
    # One <testcase .../> element a line: its name, suite and time.
    awk -v exe="$exe" '
      function attr(line, name,    m) {
        if (match(line, " " name "=\"[^\"]*\"")) return substr(line, RSTART + length(name) + 3, RLENGTH - length(name) - 4)
        return ""
      }
      /<testcase / {
        # Cases run only when asked (DISABLED_) are no part of a run.
        if (attr($0, "result") == "suppressed" || $0 ~ /"DISABLED_/) next
        ms = int(attr($0, "time") * 1000 + 0.5)
        if (ms >= 500) printf "%s %s.%s %d\n", exe, attr($0, "classname"), attr($0, "name"), ms
      }' "$f"
  done | LC_ALL=C sort -k1,1 -k2,2
} >"$table.new"
mv "$table.new" "$table"
echo "case-times: $(grep -vc '^#' "$table") cases in $table"

#!/usr/bin/env bash
# Checks the layout of the C++ lines a change touches against .clang-format
# (clang-format 14 or later; the tree as a whole is not reformatted): the
# lines of *.cpp and *.h files that differ from the base, uncommitted ones
# and new files' included. The base is KV_FORMAT_BASE when set (CI gives
# it the commit before the commits it was given), else the merge-base with
# origin/main, so that every commit not yet on it is checked; on origin/main
# itself the position origin/main had before its last fetch, when the reflog
# holds one (the commits that fetch brought); else (a fresh clone, or a
# clone without origin/main) the commit before HEAD; a clone of one commit
# has none and nothing is checked. With --fix the lines are formatted in
# place.
#   bash scripts/format-check.sh [--fix]
set -euo pipefail
cd "$(dirname "$0")/.."
fix=0
[ "${1:-}" = --fix ] && fix=1
format=""
for c in clang-format-14 clang-format; do
  command -v "$c" >/dev/null && { format=$c; break; }
done
if [ -z "$format" ]; then
  echo "format check: clang-format is not installed (scripts/deps.sh installs it)" >&2
  exit 1
fi

base="${KV_FORMAT_BASE:-}"
if [ -z "$base" ]; then
  head=$(git rev-parse HEAD)
  if git rev-parse -q --verify origin/main >/dev/null &&
     merge=$(git merge-base HEAD origin/main) && [ "$merge" != "$head" ]; then
    base=$merge
  elif git rev-parse -q --verify origin/main >/dev/null &&
       before=$(git rev-parse -q --verify 'origin/main@{1}' 2>/dev/null) &&
       [ "$before" != "$head" ] && git merge-base --is-ancestor "$before" HEAD; then
    base=$before
  elif git rev-parse -q --verify 'HEAD~' >/dev/null; then
    base='HEAD~'
  else
    echo "format check: no earlier commit to compare with; nothing checked"
    exit 0
  fi
fi

# The changed lines of each file, as clang-format's --lines ranges.
declare -A ranges=()
file=""
while IFS= read -r line; do
  case "$line" in
    '+++ /dev/null') file="" ;;
    '+++ b/'*) file=${line#+++ b/} ;;
    '@@ '*)
      [ -n "$file" ] || continue
      new=${line#*+}
      new=${new%% @@*}
      start=${new%%,*}
      count=1
      [ "$new" != "$start" ] && count=${new#*,}
      [ "$count" -gt 0 ] || continue
      ranges[$file]+=" --lines=$start:$((start + count - 1))"
      ;;
  esac
done < <(git diff -U0 --no-color --no-ext-diff "$base" -- '*.cpp' '*.h')
while IFS= read -r new; do
  ranges[$new]=""
done < <(git ls-files --others --exclude-standard -- '*.cpp' '*.h')

# clang-format lays out whole statements: a line changed inside a larger
# one (a row of a table) is checked, but what it would change on the lines
# around it that the change left alone is not counted. The blanks before a
# line belong to it, but clang-format reports them where they start, at the
# end of the line before: a report past the last character of the line
# before a changed one counts.
status=0
checked=0
for f in "${!ranges[@]}"; do
  [ -f "$f" ] || continue
  checked=$((checked + 1))
  # shellcheck disable=SC2086 # the ranges are words of their own
  if [ "$fix" -eq 1 ]; then
    "$format" -i ${ranges[$f]} "$f"
    continue
  fi
  # shellcheck disable=SC2086
  report=$("$format" --dry-run ${ranges[$f]} "$f" 2>&1 |
           awk -v file="$f" -v ranges="${ranges[$f]}" '
             BEGIN {
               while ((getline text < file) > 0) { sub(/[ \t\r]+$/, "", text); len[++lines] = length(text) }
               n = split(ranges, r, " ")
               for (i = 1; i <= n; ++i) {
                 sub("--lines=", "", r[i]); split(r[i], b, ":"); lo[i] = b[1]; hi[i] = b[2]
               }
             }
             index($0, file ":") == 1 {
               split(substr($0, length(file) + 2), at, ":"); show = 0
               for (i = 1; i <= n; ++i) {
                 if (at[1] + 0 >= lo[i] + 0 && at[1] + 0 <= hi[i] + 0) show = 1
                 if (at[1] + 1 == lo[i] + 0 && at[2] + 0 > len[at[1] + 0]) show = 1
               }
             }
             show { print }')
  if [ -n "$report" ]; then
    printf '%s\n' "$report" >&2
    status=1
  fi
done
if [ "$status" -ne 0 ]; then
  echo "format check: lines changed since $base do not follow .clang-format (bash scripts/format-check.sh --fix formats them)" >&2
else
  echo "format check: the changed lines of $checked files since $base follow .clang-format"
fi
exit "$status"

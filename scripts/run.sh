#!/usr/bin/env bash
# Builds a program (scripts/build.sh: build/, optimised, g++) and
# starts it from its program folder.
#   scripts/run.sh [KV4700Mavek|KV4700Ralun|KV4700Vesko|Vx5000_Quelm] [program arguments...]
# KV_JOBS sets the build's parallelism (default: every core).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
program="${1:-KV4700Mavek}"; shift || true
case "$program" in
  KV4700Mavek) dir=build/programs/Conventional ;;
  KV4700Ralun) dir=build/programs/Trunked ;;
  KV4700Vesko) dir=build/programs/Calibration ;;
  Vx5000_Quelm) dir=build/programs/Vx5000_Quelm ;;
  *) echo "unknown program: $program" >&2; exit 2 ;;
esac
bash scripts/build.sh "$program"
exec "$dir/$program" "$@"

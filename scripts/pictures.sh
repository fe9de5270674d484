#!/usr/bin/env bash
# Makes the pictures of the user guides again: builds the programs as
# scripts/run.sh does, starts each one on Qt's offscreen platform with
# settings and data folders of its own, and saves its main window into
# docs/images/<program>.png a few seconds after the start.
#   scripts/pictures.sh [program...]
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
programs=("$@")
[ ${#programs[@]} -gt 0 ] || programs=(KV4700Mavek KV4700Ralun KV4700Vesko Vx5000_Quelm)
bash scripts/build.sh "${programs[@]}"
mkdir -p docs/images
for program in "${programs[@]}"; do
  case "$program" in
    KV4700Mavek) dir=build/programs/Conventional ;;
    KV4700Ralun) dir=build/programs/Trunked ;;
    KV4700Vesko) dir=build/programs/Calibration ;;
    Vx5000_Quelm) dir=build/programs/Vx5000_Quelm ;;
    *) echo "unknown program: $program" >&2; exit 2 ;;
  esac
  rm -f "docs/images/$program.png"
  home=$(mktemp -d)
  mkdir -p "$home/config/kv4700" "$home/data" "$home/run"
  chmod 700 "$home/run"
  # No start-up question: the picture shows the window as it opens.
  printf '[Software/Dolv Electronics Ltd/PC Applications/KV4700]\nPromptSelectMode=0\n' \
    > "$home/config/kv4700/HKEY_CURRENT_USER.ini"
  XDG_CONFIG_HOME="$home/config" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run" \
  QT_QPA_PLATFORM=offscreen KV_WINDOW_PICTURE="$PWD/docs/images/$program.png" \
  KV_WINDOW_PICTURE_DELAY_MS="${KV_PICTURE_DELAY_MS:-6000}" \
    timeout 120 "$dir/$program" </dev/null || true
  rm -rf "$home"
  if [ -s "docs/images/$program.png" ]; then echo "docs/images/$program.png"; else echo "no picture of $program" >&2; exit 1; fi
done

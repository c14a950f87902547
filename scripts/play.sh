#!/usr/bin/env bash
# Installs what is missing, builds the game and starts it in a window.
set -euo pipefail
cd "$(dirname "$0")/.."

scripts/setup.sh
cmake --preset release > /dev/null
cmake --build --preset release -j "$(nproc)"

game=build/release/src/app/shunter
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  cat <<MSG
There is no display here, so the game cannot open a window.
Run it under a virtual display:    xvfb-run -s "-screen 0 1280x720x24" $game
or play it headless from a script: $game --headless --script - --shots shots
(see docs/DEVELOPING.md, "The headless runner", for the script lines)
MSG
  exit 1
fi
exec "$game" "$@"

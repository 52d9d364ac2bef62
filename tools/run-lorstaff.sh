#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lorstaff (under xvfb-run without a display).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/install-deps.sh
bash tools/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a ./build/Lorstaff "$@"
fi
exec ./build/Lorstaff "$@"

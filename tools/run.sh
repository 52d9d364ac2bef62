#!/usr/bin/env bash
# Installs what is missing, builds, and starts one of the two programs
# (under xvfb-run without a display):
#   bash tools/run.sh [lornum|lorstaff] [score file]
# Without a program name it starts Lornum.
set -euo pipefail
cd "$(dirname "$0")/.."
program=Lornum
case "${1:-}" in
  lornum | Lornum) program=Lornum; shift ;;
  lorstaff | Lorstaff) program=Lorstaff; shift ;;
esac
bash tools/install-deps.sh
bash tools/build.sh
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a "./build/$program" "$@"
fi
exec "./build/$program" "$@"

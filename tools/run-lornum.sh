#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lornum: tools/run.sh lornum.
exec bash "$(dirname "$0")/run.sh" lornum "$@"

#!/usr/bin/env bash
# Installs what is missing, builds, and starts Lorstaff: tools/run.sh lorstaff.
exec bash "$(dirname "$0")/run.sh" lorstaff "$@"

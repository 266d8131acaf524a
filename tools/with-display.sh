#!/usr/bin/env bash
# Runs its arguments with a display for the tests that draw: the one there is, or else a
# virtual one.
set -euo pipefail
if [ -n "${DISPLAY:-}" ]; then exec "$@"; fi
exec xvfb-run -a -s "-screen 0 1280x720x24" "$@"

#!/usr/bin/env bash
# Runs the benchmarks of a built tree (build/ by default): the engine's
# conversion throughput, quodra-convert as whole processes (ratio to one sed
# pass, scaling, peak memory per input shape), then the window's latencies.
set -euo pipefail
BUILD=${BUILD:-build}
cd "$(dirname "$0")/.."
BUILD="$BUILD" bash scripts/run-bench-engine.sh
python3 scripts/bench-cli.py "$BUILD/bin/quodra-convert"
if [ -x "$BUILD/bin/quodra-bench-gui" ]; then
  xvfb-run -a -s "-screen 0 1920x1080x24" "$BUILD/bin/quodra-bench-gui"
fi

#!/usr/bin/env bash
# Runs the engine benchmark: the conversion throughput in process. BUILD selects
# the build tree.
set -euo pipefail
BUILD=${BUILD:-build}
cd "$(dirname "$0")/.."
"$BUILD/bin/quodra-bench-engine" --benchmark_repetitions=5 --benchmark_report_aggregates_only=true

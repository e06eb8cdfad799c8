#!/usr/bin/env bash
# Sets up the machine, builds everything with the default preset and runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --workflow --preset default

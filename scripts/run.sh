#!/usr/bin/env bash
# Sets up the machine, builds the client and runs its main job. Extra arguments go to game-client.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target game-client
if [ $# -eq 0 ]; then
  set -- --frames 600 --fast
fi
exec build/default/src/app/game-client "$@"

#!/usr/bin/env bash
# Sets up the machine, builds the client and runs its main job: an offline training battle against
# the bot, played by the autoplay driver, as fast as the machine allows. Extra arguments go to
# `game-client training` (--script FILE, --seed N, --pictures DIR, --log FILE, --frames N).
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset default >/dev/null
cmake --build --preset default --target game-client
# The terminal gets the battle's story; the engine's log goes to a file named here, unless the
# arguments send it elsewhere.
log_args=()
case " $* " in
  *" --log "* | *" --log="*) ;;
  *)
    log="build/default/training.log"
    echo "the engine's log: $log"
    log_args=(--log "$log")
    ;;
esac
exec build/default/src/app/game-client training --fast "${log_args[@]}" "$@"

#!/usr/bin/env bash
# Installs the Debian packages the client needs to build and test, when they are missing.
set -euo pipefail

packages=(
  build-essential cmake ninja-build pkg-config
  clang libclang-rt-14-dev
  zlib1g-dev libpugixml-dev nlohmann-json3-dev libsodium-dev libssl-dev
  libcurl4-openssl-dev libasio-dev libglm-dev librecast-dev libfmt-dev
  libgtest-dev libgmock-dev libbenchmark-dev libcpp-httplib-dev libcli11-dev libcereal-dev
  libmimalloc-dev libpng-dev
  libwebsocketpp-dev libmsgpack-cxx-dev redis-server
)

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
    missing+=("$p")
  fi
done

# The room server (server/) runs on Node.js 20; the machines have it, a bare one gets Debian's.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  missing+=(nodejs npm)
fi

install_room_server() {
  local root
  root="$(cd "$(dirname "$0")/.." && pwd)"
  if [ ! -d "$root/server/node_modules" ] || [ "$root/server/package-lock.json" -nt "$root/server/node_modules/.package-lock.json" ]; then
    echo "Installing the room server's packages"
    npm ci --prefix "$root/server" --no-audit --no-fund --loglevel=error
  fi
}

if [ ${#missing[@]} -eq 0 ]; then
  install_room_server
  exit 0
fi

echo "Installing missing packages: ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  if command -v sudo >/dev/null 2>&1; then
    SUDO=sudo
  else
    echo "error: these packages are missing and this user cannot install them: ${missing[*]}" >&2
    echo "Run this script as root, or install them with your package manager." >&2
    exit 1
  fi
else
  SUDO=
fi
export DEBIAN_FRONTEND=noninteractive
$SUDO apt-get update -qq
$SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
install_room_server

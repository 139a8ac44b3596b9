#!/usr/bin/env bash
# Installs the Debian packages the build needs, when they are missing. Quiet when all is there.
set -euo pipefail
packages=(cmake ninja-build g++ clang clang-format libclang-rt-14-dev pkg-config libboost-dev libgtest-dev
          libgmock-dev libbenchmark-dev nlohmann-json3-dev libutfcpp-dev duktape-dev)
# Optional peers for the benchmarks only.
optional=(libavutil-dev libswresample-dev)
missing=()
for p in "${packages[@]}" "${optional[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  SUDO=""
  [ "$(id -u)" -ne 0 ] && SUDO=sudo
  export DEBIAN_FRONTEND=noninteractive
  $SUDO apt-get update -qq
  # The optional peers may be unavailable; the required packages may not.
  $SUDO apt-get install -y -qq --no-install-recommends "${packages[@]}" >/dev/null
  $SUDO apt-get install -y -qq --no-install-recommends "${optional[@]}" >/dev/null 2>&1 || echo "setup: benchmark peers not installed"
fi

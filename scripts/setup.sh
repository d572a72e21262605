#!/usr/bin/env bash
# Makes sure every Debian package the build, the tests and the runner need is installed, and the npm
# packages of the page's test (tests/web, from its package-lock.json).
# As root it installs what is missing with apt-get; otherwise it prints the command to run.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(
    cmake g++ make pkg-config git
    libgtest-dev libgmock-dev libbenchmark-dev
    libegl-dev libgles-dev libegl-mesa0 libgl1-mesa-dri
    libpng-dev zlib1g-dev
    libsdl2-dev libsdl2-mixer-dev libx11-dev
    libmp3lame-dev libespeak-ng-dev libmpg123-dev libasound2-dev
    libcairo2-dev fonts-dejavu-core
    libpugixml-dev nlohmann-json3-dev
    xvfb xauth
    desktop-file-utils appstream dpkg-dev
    emscripten optipng librsvg2-bin chromium
    clang-14 libclang-rt-14-dev
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

# Node.js and npm drive the page's test; a machine may bring its own.
command -v node >/dev/null || missing+=(nodejs)
command -v npm >/dev/null || missing+=(npm)

log=${VELMORA_SETUP_LOG:-/tmp/velmora-setup.log}
if [ ${#missing[@]} -eq 0 ]; then
    :
elif [ "$(id -u)" -eq 0 ]; then
    echo "setup: installing ${#missing[@]} Debian packages (${missing[*]}); a minute or two, details in $log"
    export DEBIAN_FRONTEND=noninteractive
    # Only what is missing: packages already installed are not upgraded.
    if ! { apt-get update -qq && apt-get install -y -qq --no-install-recommends --no-upgrade "${missing[@]}"; } \
        >"$log" 2>&1; then
        echo "setup: the installation failed; the last lines of $log:" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
    echo "setup: packages installed"
else
    echo "setup: missing Debian packages; install them with:" >&2
    echo "  sudo apt-get install ${missing[*]}" >&2
    exit 1
fi

# The page's test drives Chromium through puppeteer-core, exactly as locked.
if [ ! -d tests/web/node_modules ] || [ tests/web/package-lock.json -nt tests/web/node_modules ]; then
    echo "setup: installing the page test's npm packages (tests/web)"
    if ! (cd tests/web && npm ci --no-audit --no-fund) >>"$log" 2>&1; then
        echo "setup: npm ci failed; the last lines of $log:" >&2
        tail -n 20 "$log" >&2
        exit 1
    fi
    touch tests/web/node_modules
fi

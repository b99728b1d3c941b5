#!/usr/bin/env bash
# Installs the Debian packages that building and testing Velmora need, only those missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    qt6-base-dev libgl-dev
    # lrelease builds the translations into the program; lupdate refreshes them
    qt6-tools-dev qt6-l10n-tools
    libcurl4-openssl-dev
    libofx-dev
    libproxy-dev
    libgtest-dev libgmock-dev libbenchmark-dev
    tzdata
    desktop-file-utils appstream libxml2-utils shared-mime-info man-db
    nlohmann-json3-dev
    clang-format clang-tidy
    # scripts/package.sh: cpack's DEB generator reads the programs' libraries with
    # dpkg-shlibdeps and file
    dpkg-dev file
    # scripts/fuzz.sh: libFuzzer and the sanitizer runtimes come with libclang-rt-dev, which
    # clang only recommends
    clang libclang-rt-dev
)

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$package")
    fi
done

if [ ${#missing[@]} -eq 0 ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=()
else
    as_root=(sudo)
fi

echo "Installing: ${missing[*]}"
"${as_root[@]}" apt-get update -qq
DEBIAN_FRONTEND=noninteractive "${as_root[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"

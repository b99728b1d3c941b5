#!/usr/bin/env bash
# Builds the Debian package of Velmora.
#   scripts/package.sh          build build/package/velmora_<version>_<arch>.deb
#   scripts/package.sh --check  also install it with apt-get into a fresh minimal Debian 12
#                               (debootstrap), start both programs there and open the main
#                               window (offscreen) with an empty and with a demo portfolio
set -euo pipefail
cd "$(dirname "$0")/.."

bash scripts/setup.sh

build_dir=build/package
cmake -S . -B "$build_dir" -G Ninja -DCMAKE_BUILD_TYPE=Release -DVELMORA_BUILD_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr
cmake --build "$build_dir"
# Quiet when it works; everything cpack said when it does not.
if ! cpack_log=$(cd "$build_dir" && cpack -G DEB 2>&1); then
    printf '%s\n' "$cpack_log" >&2
    echo "cpack failed" >&2
    exit 1
fi
package=$(ls -t "$build_dir"/velmora_*.deb | head -n 1)
echo "package: $package"
dpkg-deb --field "$package" Depends Recommends
for needed in qt6-qpa-plugins libqt6widgets6; do
    if ! dpkg-deb --field "$package" Depends | grep -q "$needed"; then
        echo "the package does not depend on $needed" >&2
        exit 1
    fi
done
for recommended in qt6-wayland qt6-translations-l10n; do
    if ! dpkg-deb --field "$package" Recommends | grep -q "$recommended"; then
        echo "the package does not recommend $recommended" >&2
        exit 1
    fi
done

if [ "${1:-}" != "--check" ]; then
    exit 0
fi

if [ "$(id -u)" -ne 0 ]; then
    echo "--check installs into a fresh system folder and needs root" >&2
    exit 1
fi
if ! command -v debootstrap > /dev/null; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y -qq debootstrap
fi

mirror=${VELMORA_DEBIAN_MIRROR:-http://deb.debian.org/debian}
root=$(mktemp -d /var/tmp/velmora-clean.XXXXXX)
cleanup() {
    umount "$root/proc" 2> /dev/null || true
    rm -rf "$root" "$root.log"
}
trap cleanup EXIT

echo "making a clean Debian 12 in $root"
debootstrap --variant=minbase bookworm "$root" "$mirror" > "$root.log" 2>&1 \
    || { tail -n 20 "$root.log"; exit 1; }
mount -t proc proc "$root/proc"
cp "$package" "$root/tmp/velmora.deb"
in_root() { chroot "$root" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"; }

in_root apt-get update -qq
in_root env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq /tmp/velmora.deb > /dev/null

# Each check names itself when it fails.
expect() {
    local what=$1
    shift
    if ! "$@"; then
        echo "package check failed: $what" >&2
        exit 1
    fi
}
version_says() { in_root env QT_QPA_PLATFORM=offscreen "$1" --version | grep -q "$2"; }
expect "velmora-cli --version" version_says velmora-cli 'Velmora.* 5\.1\.0\.0'
expect "velmora --version" version_says velmora 'Velmora Version 5.1.0.0'
expect "velmora --version names the licence" version_says velmora 'GNU GPL version 3 or later'
expect "the desktop entry" test -f "$root/usr/share/applications/org.velmora.Velmora.desktop"
expect "the file type" test -f "$root/usr/share/mime/packages/velmora-kx7.xml"
expect "the licence" test -f "$root/usr/share/doc/velmora/copyright"
# shared-mime-info comes as a recommendation (apt installs those); its database then
# knows the portfolio type.
expect "the file type in the MIME database" \
    test -f "$root/usr/share/mime/application/x-velmora-kx7.xml"

# The main window, as a person starting the program would get it: Qt's platform plugin,
# the fonts and every library it draws with come from the installed dependencies alone.
# The program says a message box on standard error and fails; the time limit turns any
# other hang into a failure too.
open_window() {
    local output
    if ! output=$(in_root env QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=/tmp/runtime \
        timeout 120 velmora --quit-after-show "$@" 2>&1); then
        printf '%s\n' "$output" >&2
        echo "the main window did not open and close: velmora --quit-after-show $*" >&2
        exit 1
    fi
}
install -d -m 700 "$root/tmp/runtime"
open_window
in_root velmora-cli demo /tmp/demo.kx7 > /dev/null
open_window /tmp/demo.kx7
echo "package check passed: installed with its dependencies, both programs start and" \
    "the main window opens and closes"

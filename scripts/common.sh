# Shared by scripts/run and scripts/test: installs what is missing and builds the project.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${RASKELT_BUILD_DIR:-$ROOT/build}"
JOBS="$(nproc 2>/dev/null || echo 2)"

# Debian packages the build, the program and its tests need.
PACKAGES=(
    cmake ninja-build g++ pkg-config
    clang libclang-rt-14-dev
    libfreetype-dev libfontconfig-dev libpng-dev desktop-file-utils
    googletest libgtest-dev libbenchmark-dev fonts-dejavu-core
    qt6-base-dev nlohmann-json3-dev libicu-dev
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n
)

# Installs the given Debian packages that are not installed yet, through sudo when not root.
install_packages() {
    local missing=()
    local package
    for package in "$@"; do
        if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$package")
        fi
    done
    if [ "${#missing[@]}" -eq 0 ]; then
        return 0
    fi
    echo "Installing: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    # Another package manager at work holds the lock: wait for it rather than fail.
    local wait=(-o DPkg::Lock::Timeout=600)
    "${sudo[@]}" apt-get "${wait[@]}" update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -qq \
        --no-install-recommends "${missing[@]}" >&2
}

# Runs the command with its output held back; shows it on stderr only when the command fails.
quietly() {
    local log status=0
    log="$(mktemp)"
    "$@" >"$log" 2>&1 || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$log" >&2
    fi
    rm -f "$log"
    return "$status"
}

# Configures and builds into BUILD_DIR, silently unless a step fails; extra arguments go to
# CMake's configure step.
build_project() {
    quietly cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "$@"
    quietly cmake --build "$BUILD_DIR" -j "$JOBS"
}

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
    qt6-base-dev nlohmann-json3-dev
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
    "${sudo[@]}" apt-get update -qq
    DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
        "${missing[@]}" >&2
}

# Configures and builds into BUILD_DIR; extra arguments go to CMake's configure step.
build_project() {
    cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "$@" >&2
    cmake --build "$BUILD_DIR" -j "$JOBS" >&2
}

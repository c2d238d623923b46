# Shared by scripts/run and scripts/test: installs what is missing and builds the project.
# shellcheck shell=bash

ROOT="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
BUILD_DIR="${RASKELT_BUILD_DIR:-$ROOT/build}"
JOBS="${RASKELT_JOBS:-$(nproc 2>/dev/null || echo 2)}"

# Debian packages the build, the program and its tests need: make for the CMake example's other
# generator and, with ninja, for reading the dependency rule back, git for the format check, groff
# for the manual page check.
PACKAGES=(
    cmake ninja-build make g++ pkg-config git groff-base
    clang libclang-rt-14-dev
    libfreetype-dev libfontconfig-dev libpng-dev zlib1g-dev desktop-file-utils appstream
    googletest libgtest-dev libbenchmark-dev fonts-dejavu-core fonts-dejavu-extra
    qt6-base-dev nlohmann-json3-dev libicu-dev clang-format
    qt6-tools-dev qt6-l10n-tools qt6-translations-l10n unicode-data
)

# The certificates of the file NODE_EXTRA_CA_CERTS names (a proxy's own authority, say), as they
# were before the first install: that file may be the system's bundle, which installing Debian's
# ca-certificates writes anew from Debian's list alone. npm is handed them (web/tests/run).
NODE_CERTIFICATES="$ROOT/build/node-extra-ca-certs.pem"
keep_node_certificates() {
    local file="${NODE_EXTRA_CA_CERTS:-}"
    if [ -n "$file" ] && [ -s "$file" ] && [ ! -s "$NODE_CERTIFICATES" ]; then
        mkdir -p "$(dirname "$NODE_CERTIFICATES")" && cp "$file" "$NODE_CERTIFICATES"
    fi
}

# Installs the given Debian packages that are not installed yet, through sudo when not root.
# Prints one line before and one after; apt's own output only when it fails.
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
    keep_node_certificates
    echo "Installing ${#missing[@]} Debian packages and what they need: ${missing[*]}" >&2
    local sudo=()
    if [ "$(id -u)" -ne 0 ]; then
        sudo=(sudo)
    fi
    # Another package manager at work holds the lock: wait for it rather than fail.
    local wait=(-o DPkg::Lock::Timeout=600)
    local log status=0 started=$SECONDS
    log="$(mktemp)"
    {
        "${sudo[@]}" apt-get "${wait[@]}" update -q &&
            DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get "${wait[@]}" install -y -q \
                --no-install-recommends "${missing[@]}"
    } >"$log" 2>&1 </dev/null || status=$?
    if [ "$status" -ne 0 ]; then
        cat "$log" >&2
        echo "Installing the Debian packages FAILED (apt-get exit status $status)" >&2
        rm -f "$log"
        return "$status"
    fi
    echo "Installed ${#missing[@]} Debian packages, $(grep -c '^Setting up ' "$log" || true) with" \
        "what they need, in $((SECONDS - started)) s" >&2
    rm -f "$log"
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

# Configures BUILD_DIR with the given arguments to CMake's configure step, unless it was
# configured with the same ones before (the build itself configures again when a CMakeLists.txt
# changes). Silent unless configuring fails.
configure_project() {
    local stamp="$BUILD_DIR/.raskelt-configure-args"
    local args
    args="$(printf '%s\n' -S "$ROOT" -G Ninja "$@")"
    if [ -f "$BUILD_DIR/build.ninja" ] && [ -f "$stamp" ] && [ "$(cat "$stamp")" = "$args" ]; then
        return 0
    fi
    if [ ! -f "$BUILD_DIR/build.ninja" ]; then
        echo "${PROGRESS_LABEL:-build}: configuring $BUILD_DIR" >&2
    fi
    rm -f "$stamp"
    quietly cmake -S "$ROOT" -B "$BUILD_DIR" -G Ninja "$@" || return
    printf '%s\n' "$args" >"$stamp"
}

# Builds the given targets (all without any) in BUILD_DIR. Prints nothing when there is nothing
# to build; otherwise one line when done and, for a build of 20 steps or more, one at every
# PROGRESS_STEP percent (default 10). The
# build's output is kept in BUILD_DIR/build.log and shown only when the build fails.
build_targets() {
    local log="$BUILD_DIR/build.log"
    local label="${PROGRESS_LABEL:-build}"
    local step="${PROGRESS_STEP:-10}"
    local targets=()
    local target
    for target in "$@"; do
        targets+=(--target "$target")
    done
    local started=$SECONDS shown=0 worked=0 status=0 line percent
    : >"$log"
    while IFS= read -r line; do
        printf '%s\n' "$line" >>"$log"
        # Ninja's status: "[12/67] Building CXX object ..."
        if [[ $line =~ ^\[([0-9]+)/([0-9]+)\]\  ]]; then
            worked=1
            percent=$((BASH_REMATCH[1] * 100 / BASH_REMATCH[2] / step * step))
            if [ "${BASH_REMATCH[2]}" -ge 20 ] && [ "$percent" -gt "$shown" ]; then
                shown=$percent
                echo "$label: building, $percent% (${BASH_REMATCH[1]} of ${BASH_REMATCH[2]} steps)" >&2
            fi
        fi
    done < <(cmake --build "$BUILD_DIR" -j "$JOBS" "${targets[@]}" 2>&1 || echo "raskelt-build-failed $?")
    if grep -q '^raskelt-build-failed' "$log"; then
        status="$(sed -n 's/^raskelt-build-failed //p' "$log")"
        sed '/^raskelt-build-failed/d' "$log" >&2
        echo "$label: the build FAILED, see $log" >&2
        return "$status"
    fi
    if [ "$worked" -eq 1 ]; then
        echo "$label: build done in $((SECONDS - started)) s" >&2
    fi
}

# Configures (as configure_project does) and builds everything in BUILD_DIR.
build_project() {
    configure_project "$@"
    build_targets
}

# The number of compiler warnings in BUILD_DIR's last build log.
build_warnings() {
    grep -c 'warning:' "$BUILD_DIR/build.log" 2>/dev/null || true
}

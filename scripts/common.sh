# Sourced by the other scripts, which then stand in the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

# Stops, before anything is installed or built, at a build/ that another user has left, as `sudo scripts/run` does.
scripts/check_build build

# Runs a command as root: through sudo, unless this is root already.
as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Installs those of the named Debian packages that are missing, and adds apt's output to build/install.log.
# Should the installation fail, the end of its own output is shown, and nothing of an earlier one.
install_packages() {
    local package missing=() log=build/install.log first_line
    for package; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    if ((EUID != 0)) && ! command -v sudo >/dev/null; then
        echo "Missing packages: ${missing[*]}. Installing them needs root or sudo." >&2
        exit 1
    fi
    mkdir -p build
    echo "Installing ${missing[*]} (log: $log)" | tee -a "$log" >&2
    first_line=$(($(wc -l <"$log") + 1))
    if ! {
        as_root apt-get update -q &&
            as_root env DEBIAN_FRONTEND=noninteractive apt-get install -q -y --no-install-recommends "${missing[@]}"
    } >>"$log" 2>&1; then
        tail -n "+$first_line" "$log" | tail -n 20 >&2
        echo "The installation failed. The lines above are the end of its log, $log, which holds all of it." >&2
        exit 1
    fi
}

# Usage: preset_packages PRESET. Prints the Debian packages that building and testing PRESET need, one a line.
preset_packages() {
    printf '%s\n' cmake ninja-build libboost-dev
    if [[ $1 == windows ]]; then
        printf '%s\n' g++-mingw-w64-x86-64-posix gfortran-mingw-w64-x86-64-posix googletest wine wine64 xz-utils
    else
        printf '%s\n' g++ liblapack-dev libgtest-dev libgmock-dev libbenchmark-dev
    fi
}

# Usage: configure PRESET
configure() {
    local packages
    mapfile -t packages < <(preset_packages "$1")
    install_packages "${packages[@]}"
    [[ $1 != windows ]] || scripts/fetch_lapack build/windows/lapack
    cmake --preset "$1" --log-level=WARNING >/dev/null
}

# Usage: build PRESET [TARGET]. Reports on standard error, to leave the output to what is then run.
build() {
    {
        configure "$1"
        cmake --build --preset "$1" --target "${2:-all}"
    } >&2
}

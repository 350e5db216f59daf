# Sourced by the other scripts, which then stand in the project's root.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."

as_root() {
    if ((EUID == 0)); then "$@"; else sudo "$@"; fi
}

# Installs those of the named Debian packages that are missing.
install_packages() {
    local package missing=()
    for package; do
        [[ $(dpkg-query -W -f='${db:Status-Status}' "$package" 2>/dev/null) == installed ]] || missing+=("$package")
    done
    ((${#missing[@]})) || return 0
    as_root apt-get update -qq
    as_root env DEBIAN_FRONTEND=noninteractive apt-get install -qq --no-install-recommends "${missing[@]}"
}

# Usage: configure PRESET
configure() {
    install_packages cmake ninja-build libboost-dev
    if [[ $1 == windows ]]; then
        install_packages g++-mingw-w64-x86-64-posix gfortran-mingw-w64-x86-64-posix googletest wine wine64 xz-utils
        scripts/fetch_lapack build/windows/lapack
    else
        install_packages g++ liblapack-dev libgtest-dev libgmock-dev libbenchmark-dev
    fi
    cmake --preset "$1" --log-level=WARNING >/dev/null
}

# Usage: build PRESET [TARGET]. Reports on standard error, to leave the output to what is then run.
build() {
    {
        configure "$1"
        cmake --build --preset "$1" --target "${2:-all}"
    } >&2
}

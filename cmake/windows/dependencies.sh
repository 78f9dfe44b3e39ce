#!/usr/bin/env bash
# Builds what Debian ships no mingw build of (FreeType, libpng) from Debian's own source packages,
# for one Windows architecture, and installs it into a folder of the build. The sources come
# through a sources list private to the build folder: the system's apt configuration is not
# touched. Both are built once and kept; a second run finds them and does nothing.
#   dependencies.sh ARCH BUILD_ROOT     ARCH: x86_64 or i686
set -euo pipefail
arch="$1"
root="$2"
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$root/deps-$arch"
sources="$root/sources"
packages=(freetype libpng1.6)

[ -f "$prefix/.complete" ] && exit 0

# Debian's source packages, fetched and unpacked once for both architectures. apt-get checks them
# against the archive's signed index.
fetch_sources() {
  mkdir -p "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial"
  [ -f "$sources/.complete" ] && return 0
  local codename
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  cat >"$sources/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
LIST
  local apt=(-o "Dir::Etc::SourceList=$sources/apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$sources/apt/lists" -o "Dir::Cache=$sources/apt/cache"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
  apt-get "${apt[@]}" update -qq
  (cd "$sources" && apt-get "${apt[@]}" source -qq "${packages[@]}" >/dev/null)
  touch "$sources/.complete"
}

source_dir() {
  find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$1-*" | head -n 1
}

build() {
  local name="$1"
  shift
  local work="$root/deps-build-$arch/$name"
  cmake -S "$(source_dir "$name")" -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-$arch.cmake" -DHOST_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >/dev/null
  cmake --build "$work" >/dev/null
  cmake --install "$work" >/dev/null
}

fetch_sources
# Static libraries, linked into the host library only: no further DLLs to carry around.
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
build freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
# GoogleTest from the source Debian ships in libgtest-dev.
build_googletest() {
  local work="$root/deps-build-$arch/googletest"
  cmake -S /usr/src/googletest -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-$arch.cmake" -DHOST_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >/dev/null
  cmake --build "$work" >/dev/null
  cmake --install "$work" >/dev/null
}
build_googletest
# nlohmann-json is headers only: Debian's package, headers and CMake files, serves as it is.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
touch "$prefix/.complete"

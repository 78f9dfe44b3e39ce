#!/usr/bin/env bash
# Builds what Debian ships no mingw build of (FreeType, libpng, HarfBuzz, FriBidi) from Debian's
# own source packages, for one Windows architecture, and installs it into a folder of the build.
# The sources come through a sources list private to the build folder: the system's apt
# configuration is not touched. Each is built once and kept; a second run builds only what is
# missing.
#   dependencies.sh ARCH BUILD_ROOT     ARCH: x86_64 or i686
set -euo pipefail
arch="$1"
root="$2"
here="$(cd "$(dirname "$0")" && pwd)"
prefix="$root/deps-$arch"
sources="$root/sources"
packages=(freetype libpng1.6 harfbuzz fribidi)
target="$arch-w64-mingw32"

# A folder finished before HarfBuzz and FriBidi were added holds the rest already.
if [ -f "$prefix/.complete" ]; then
  touch "$prefix/.built-libpng1.6" "$prefix/.built-freetype" "$prefix/.built-googletest"
  rm "$prefix/.complete"
fi

# Debian's source packages, fetched and unpacked once for both architectures. apt-get checks them
# against the archive's signed index.
source_dir() {
  find "$sources" -mindepth 1 -maxdepth 1 -type d -name "$1-*" 2>/dev/null | head -n 1
}

fetch_sources() {
  mkdir -p "$sources/apt/lists/partial" "$sources/apt/cache/archives/partial"
  local missing=()
  for package in "${packages[@]}"; do
    [ -n "$(source_dir "$package")" ] || missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  local codename
  codename="$(. /etc/os-release && echo "$VERSION_CODENAME")"
  cat >"$sources/apt/sources.list" <<LIST
deb-src [signed-by=/usr/share/keyrings/debian-archive-keyring.gpg] http://deb.debian.org/debian $codename main
LIST
  local apt=(-o "Dir::Etc::SourceList=$sources/apt/sources.list" -o "Dir::Etc::SourceParts=/dev/null"
    -o "Dir::State::Lists=$sources/apt/lists" -o "Dir::Cache=$sources/apt/cache"
    -o "Debug::NoLocking=1" -o "APT::Sandbox::User=root")
  apt-get "${apt[@]}" update -qq
  (cd "$sources" && apt-get "${apt[@]}" source -qq "${missing[@]}" >/dev/null)
}

built() {
  [ -f "$prefix/.built-$1" ]
}

build() {
  local name="$1"
  shift
  built "$name" && return 0
  local work="$root/deps-build-$arch/$name"
  cmake -S "$(source_dir "$name")" -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-$arch.cmake" -DHOST_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DCMAKE_POLICY_DEFAULT_CMP0077=NEW "$@" >/dev/null
  cmake --build "$work" >/dev/null
  cmake --install "$work" >/dev/null
  touch "$prefix/.built-$name"
}

# HarfBuzz as its one-file build (harfbuzz.cc includes every part), with FreeType's font functions.
build_harfbuzz() {
  built harfbuzz && return 0
  local src work
  src="$(source_dir harfbuzz)/src"
  work="$root/deps-build-$arch/harfbuzz"
  mkdir -p "$work" "$prefix/include/harfbuzz" "$prefix/lib"
  "$target-g++-posix" -std=c++17 -O2 -fno-exceptions -fno-rtti -DHAVE_FREETYPE=1 \
    -DHAVE_FT_GET_VAR_BLEND_COORDINATES=1 -DHAVE_FT_SET_VAR_BLEND_COORDINATES=1 \
    -DHAVE_FT_DONE_MM_VAR=1 -DHAVE_FT_GET_TRANSFORM=1 -I"$prefix/include/freetype2" \
    -c "$src/harfbuzz.cc" -o "$work/harfbuzz.o"
  rm -f "$prefix/lib/libharfbuzz.a"
  "$target-ar" rcs "$prefix/lib/libharfbuzz.a" "$work/harfbuzz.o"
  cp "$src"/hb.h "$src"/hb-ft.h "$src"/hb-ot.h "$src"/hb-[a-z]*.h "$prefix/include/harfbuzz/"
  touch "$prefix/.built-harfbuzz"
}

# FriBidi with its own configure script; its Unicode tables come generated in the source.
build_fribidi() {
  built fribidi && return 0
  local work="$root/deps-build-$arch/fribidi"
  rm -rf "$work"
  cp -a "$(source_dir fribidi)" "$work"
  (cd "$work" && ./configure -q --host="$target" CC="$target-gcc-posix" --prefix="$prefix" \
    --enable-static --disable-shared --disable-docs >/dev/null &&
    make -s -C lib install >/dev/null)
  touch "$prefix/.built-fribidi"
}

fetch_sources
# Static libraries, linked into the host library only: no further DLLs to carry around.
build libpng1.6 -DPNG_SHARED=OFF -DPNG_STATIC=ON -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF
build freetype -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON \
  -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON
build_harfbuzz
build_fribidi
# GoogleTest from the source Debian ships in libgtest-dev.
build_googletest() {
  built googletest && return 0
  local work="$root/deps-build-$arch/googletest"
  cmake -S /usr/src/googletest -B "$work" -G Ninja \
    -DCMAKE_TOOLCHAIN_FILE="$here/mingw-$arch.cmake" -DHOST_WINDOWS_DEPS="$prefix" \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DBUILD_GMOCK=ON -DINSTALL_GTEST=ON >/dev/null
  cmake --build "$work" >/dev/null
  cmake --install "$work" >/dev/null
  touch "$prefix/.built-googletest"
}
build_googletest
# nlohmann-json is headers only: Debian's package, headers and CMake files, serves as it is.
mkdir -p "$prefix/include" "$prefix/share/cmake"
cp -r /usr/include/nlohmann "$prefix/include/"
cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"

#!/usr/bin/env bash
# Builds Shunter for the browser and serves it on this machine.
#
#   scripts/web.sh               install what is missing, build, serve on 127.0.0.1
#   scripts/web.sh --build-only  stop after the build (scripts and CI)
#   scripts/web.sh --fetch-only  stop after installing packages and fetching sources
#   scripts/web.sh --test        build, then play it as a phone in headless Chromium
#   scripts/web.sh --host 0.0.0.0 --port 8080   serve to phones on the same network
#
# Debian's emscripten cannot fetch its ports, so SDL2, FreeType and SDL2_ttf are
# built from Debian's source packages, once per flavour, into a cache outside
# the checkout (SHUNTER_WEB_CACHE, by default ~/.cache/shunter-web): a clean
# checkout on a machine that built them before reuses them.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD

build_only=0
fetch_only=0
run_tests=0
host=127.0.0.1
port=8080
while [ $# -gt 0 ]; do
  case "$1" in
    --build-only) build_only=1 ;;
    --fetch-only) fetch_only=1 ;;
    --test) run_tests=1 ;;
    --host) host=$2; shift ;;
    --port) port=$2; shift ;;
    *) echo "web: unknown option $1" >&2; exit 2 ;;
  esac
  shift
done

cache=${SHUNTER_WEB_CACHE:-${XDG_CACHE_HOME:-$HOME/.cache}/shunter-web}
jobs=${SHUNTER_WEB_JOBS:-$(nproc)}
# emcc's JavaScript optimiser needs Debian's node modules on its path.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

sudo_cmd=()
if [ "$(id -u)" -ne 0 ]; then sudo_cmd=(sudo); fi

install_packages() {
  local packages=(emscripten chromium dpkg-dev fonttools cmake ninja-build
                  pkg-config python3 nlohmann-json3-dev fonts-dejavu-core)
  # A node from elsewhere (with its own npm) will do; Debian's otherwise.
  command -v npm > /dev/null || packages+=(nodejs npm)
  local missing=()
  for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
  done
  if [ ${#missing[@]} -gt 0 ]; then
    echo "web: installing ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    "${sudo_cmd[@]}" apt-get update -qq
    "${sudo_cmd[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
  fi
}

# The upstream tarballs inside Debian's source packages, unpacked once.
sdl_version=2.26.5
freetype_version=2.12.1
ttf_version=2.20.1
fetch_sources() {
  local src=$cache/src
  if [ -d "$src/SDL2-$sdl_version" ] && [ -d "$src/freetype-$freetype_version" ] &&
     [ -d "$src/SDL2_ttf-$ttf_version" ]; then
    return
  fi
  mkdir -p "$src/debian"
  local list=/etc/apt/sources.list.d/shunter-web-src.sources
  if ! apt-get source --print-uris libsdl2 > /dev/null 2>&1; then
    echo "web: enabling Debian's source packages ($list)"
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      "${sudo_cmd[@]}" tee "$list" > /dev/null
    "${sudo_cmd[@]}" apt-get update -qq
  fi
  (cd "$src/debian" && apt-get source --download-only libsdl2 libsdl2-ttf freetype > /dev/null)
  tar -xf "$src"/debian/libsdl2_$sdl_version*.orig.tar.* -C "$src"
  tar -xf "$src"/debian/freetype_$freetype_version*.orig.tar.* -C "$src"
  # freetype's orig tarball nests the library one folder down.
  if [ ! -d "$src/freetype-$freetype_version" ]; then
    find "$src" -maxdepth 2 -type d -name "freetype-$freetype_version" -exec mv {} "$src/" \; || true
  fi
  tar -xf "$src"/debian/libsdl2-ttf_$ttf_version*.orig.tar.* -C "$src"
}

# Raised whenever the recipe below changes, so that a cache built by an older
# one is not taken for a new one.
recipe=1

# build_deps FLAVOUR: SDL2, FreeType, SDL2_ttf and nlohmann-json into
# $cache/<flavour>-r<recipe>; "threads" builds them with -pthread.
build_deps() {
  local flavour=$1
  local prefix=$cache/$flavour-r$recipe
  [ -f "$prefix/.done" ] && return
  local cflags="" sdl_extra=()
  if [ "$flavour" = threads ]; then cflags=-pthread; sdl_extra=(-DSDL_PTHREADS=ON); fi
  local work=$cache/build-$flavour
  rm -rf "$work" "$prefix"
  mkdir -p "$work" "$prefix"
  local common=(-G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix"
                -DCMAKE_C_FLAGS="$cflags" -DCMAKE_CXX_FLAGS="$cflags")
  # SDL's feature probes (one compile and link each, minutes in all) find the
  # same C library with threads or without: the flavour built second starts
  # from the first one's answers and probes only what it adds (the pthread
  # ones, which the flavour without threads never asks).
  local probes=$cache/sdl2-probes-r$recipe.cmake seed=()
  [ "$flavour" = threads ] && [ -f "$probes" ] && seed=(-C "$probes")
  echo "web: building SDL2 ($flavour): its feature probes take a few minutes, once"
  emcmake cmake "${seed[@]}" -S "$cache/src/SDL2-$sdl_version" -B "$work/sdl2" "${common[@]}" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF "${sdl_extra[@]}" > "$work/sdl2.log"
  [ "$flavour" = threads ] || grep -E '^(HAVE|LIBC|STDC)_[A-Z0-9_]*:INTERNAL=' "$work/sdl2/CMakeCache.txt" |
    sed -E 's/^([A-Z0-9_]+):INTERNAL=(.*)$/set(\1 "\2" CACHE INTERNAL "")/' > "$probes"
  cmake --build "$work/sdl2" -j "$jobs" >> "$work/sdl2.log"
  cmake --install "$work/sdl2" >> "$work/sdl2.log"
  echo "web: building FreeType ($flavour)"
  emcmake cmake -S "$cache/src/freetype-$freetype_version" -B "$work/freetype" "${common[@]}" \
    -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON -DFT_DISABLE_HARFBUZZ=ON \
    -DFT_DISABLE_BROTLI=ON -DBUILD_SHARED_LIBS=OFF > "$work/freetype.log"
  cmake --build "$work/freetype" -j "$jobs" >> "$work/freetype.log"
  cmake --install "$work/freetype" >> "$work/freetype.log"
  echo "web: building SDL2_ttf ($flavour)"
  emcmake cmake -S "$cache/src/SDL2_ttf-$ttf_version" -B "$work/ttf" "${common[@]}" \
    -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DBUILD_SHARED_LIBS=OFF \
    -DSDL2TTF_VENDORED=OFF -DSDL2TTF_SAMPLES=OFF -DSDL2TTF_HARFBUZZ=OFF > "$work/ttf.log"
  cmake --build "$work/ttf" -j "$jobs" >> "$work/ttf.log"
  cmake --install "$work/ttf" >> "$work/ttf.log"
  # Header-only; copied so that no host include folder reaches emcc.
  mkdir -p "$prefix/include" "$prefix/share/cmake"
  cp -r /usr/include/nlohmann "$prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$prefix/share/cmake/"
  # SDL2_ttf's static install has no pkg-config file; the game asks for one.
  cat > "$prefix/lib/pkgconfig/SDL2_ttf.pc" <<PC
prefix=$prefix
libdir=\${prefix}/lib
includedir=\${prefix}/include
Name: SDL2_ttf
Description: SDL2_ttf for the browser
Version: $ttf_version
Requires: sdl2 freetype2
Libs: -L\${libdir} -lSDL2_ttf
Cflags: -I\${includedir}/SDL2
PC
  rm -rf "$work"
  touch "$prefix/.done"
}

# build_game FLAVOUR: the page and the flavour's .js, .wasm and .data in
# build/web/site; the threaded game is shunter.*, the one without threads
# (for pages that are not cross-origin isolated) shunter-single.*, each built
# in a folder of its own.
build_game() {
  local flavour=$1
  local prefix=$cache/$flavour-r$recipe build=build/web threads=ON
  [ "$flavour" = threads ] || { threads=OFF; build=build/web-$flavour; }
  # pkg-config would find the host's SDL2 otherwise; emcmake does not stop it.
  PKG_CONFIG_LIBDIR=$prefix/lib/pkgconfig emcmake cmake -S . -B "$build" -G Ninja \
    -DCMAKE_BUILD_TYPE=Release -DCMAKE_FIND_ROOT_PATH="$prefix" -DCMAKE_PREFIX_PATH="$prefix" \
    -DSHUNTER_WEB_THREADS=$threads -DSHUNTER_WEB_SITE_DIR="$root/build/web/site" > "$build.configure.log" 2>&1 ||
    { cat "$build.configure.log"; exit 1; }
  cmake --build "$build" --target shunter_web_page -j "$jobs"
}

install_packages
mkdir -p "$cache"
# One build of the cache at a time: checkouts side by side share it.
exec 9> "$cache/.lock"
flock 9
fetch_sources
[ $fetch_only = 1 ] && exit 0
# The flavour without threads first: the threaded one reuses its feature probes.
build_deps single
build_deps threads
flock -u 9
mkdir -p build
build_game threads
build_game single
site=$root/build/web/site
echo "web: built $site"
[ $build_only = 1 ] && exit 0

if [ $run_tests = 1 ]; then
  # playwright-core drives the system's Chromium; it is kept with the cache.
  node_dir=$cache/node
  if [ ! -d "$node_dir/node_modules/playwright-core" ]; then
    echo "web: installing playwright-core into $node_dir"
    mkdir -p "$node_dir"
    npm install --prefix "$node_dir" --no-audit --no-fund --silent playwright-core@1.66 > /dev/null
  fi
  echo "== tests: the browser game"
  status=0
  # Debian's python has fontTools (a python elsewhere on PATH may not).
  /usr/bin/python3 tests/web/font_subset_test.py build/web/fonts/*.ttf || status=1
  NODE_PATH=$node_dir/node_modules node tests/web/phone_test.js "$site" build/web/shots || status=1
  exit $status
fi

echo "web: serving the game at http://$host:$port/ (Ctrl-C stops it)"
if [ "$host" != 127.0.0.1 ]; then
  for address in $(hostname -I 2>/dev/null); do echo "web: on a phone on the same network: http://$address:$port/"; done
  echo "web: (a browser runs the game only on a secure page: https, or 127.0.0.1 through a tunnel; see the README)"
fi
exec python3 scripts/web_serve.py --host "$host" --port "$port" "$site"

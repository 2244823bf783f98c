#!/usr/bin/env bash
# Installs every Debian package the build, the tests, the host tests, the
# sanitizer and fuzz trees and the benchmarks need. Idempotent: does nothing
# (and says nothing) when all is there.
set -euo pipefail

packages=(
    cmake ninja-build g++ pkg-config
    juce-modules-source fst-dev
    libfreetype-dev libasound2-dev libx11-dev libxrandr-dev libxinerama-dev
    libxext-dev libxcursor-dev libpng-dev libjpeg-dev zlib1g-dev
    fonts-dejavu-core fontconfig-config
    fonts-dejavu-extra              # DejaVu Sans Bold Oblique: the bold slanted titles, and the tests' reference images
    libgtest-dev libgmock-dev libbenchmark-dev
    xvfb xauth
    ardour
    clang-14 libclang-rt-14-dev     # the fuzz tree: clang, libFuzzer and its sanitizer runtimes
    libtsan2                        # the tsan tree's runtime for g++
    valgrind                        # the instruction-count run: callgrind and its client-request header
)

missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
[ "$(id -u)" -ne 0 ] && sudo="sudo"

echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}" >/dev/null

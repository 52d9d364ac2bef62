#!/usr/bin/env bash
# Configures and builds into ./build (optimised, without debug information:
# with it, linking the test programs costs more than compiling); uses ccache
# when it is installed, so rebuilds after a branch switch are quick. A
# developer who wants a debugger passes LOR_BUILD_TYPE=RelWithDebInfo. Sources
# compile in batches (CMakeLists.txt); rebuilding one source again and again
# is quicker after `cmake -B build -DLOR_UNITY_BUILD=OFF`.
set -euo pipefail
cd "$(dirname "$0")/.."
launcher=()
command -v ccache >/dev/null && launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE="${LOR_BUILD_TYPE:-Release}" "${launcher[@]}" >/dev/null
cmake --build build --parallel "$(nproc)"

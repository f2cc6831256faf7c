#!/usr/bin/env bash
# Installs what is missing and builds everything into build/.
set -euo pipefail
cd "$(dirname "$0")/.."
tools/setup.sh
# ccache keeps rebuilds of several checkouts of the project quick; paths under the checkout's parent
# are taken as relative, so sibling checkouts share one cache.
export CCACHE_BASEDIR=${CCACHE_BASEDIR:-$(cd .. && pwd)} CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER_LAUNCHER=ccache >/dev/null
cmake --build build -j "${JIAXIAO_JOBS:-$(nproc 2>/dev/null || echo 2)}"

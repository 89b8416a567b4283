# Sourced by the build scripts. Compiles through ccache when it is installed, with paths taken relative to the
# project's folder, so that a rebuild of unchanged code is cheap and clones in other folders share the cache.
compiler_cache=()
if command -v ccache >/dev/null; then
  export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
  compiler_cache=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache -DCMAKE_C_COMPILER_LAUNCHER=ccache)
fi

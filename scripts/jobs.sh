# Sourced by the build scripts: how many jobs a build or a test run uses.
# CMAKE_BUILD_PARALLEL_LEVEL when set (CMake's own variable), else one per
# core this process may run on (nproc honours taskset and CPU affinity).
vorod_jobs() {
  local jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-}"
  [[ -n "$jobs" ]] || jobs="$(nproc 2>/dev/null || echo 2)"
  if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "jobs: CMAKE_BUILD_PARALLEL_LEVEL must be a whole number, 1 or more, not '$jobs'" >&2
    return 2
  fi
  echo "$jobs"
}

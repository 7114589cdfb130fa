# Sourced by the build scripts: how many jobs a build or a test run uses.
#   vorod_jobs [N]   N when given (a -j option), else CMAKE_BUILD_PARALLEL_LEVEL
#                    (CMake's own variable), else one per core this process may
#                    run on (nproc honours taskset and CPU affinity).
vorod_jobs() {
  local jobs="${1:-${CMAKE_BUILD_PARALLEL_LEVEL:-}}"
  [[ -n "$jobs" ]] || jobs="$(nproc 2>/dev/null || echo 2)"
  if ! [[ "$jobs" =~ ^[1-9][0-9]*$ ]]; then
    echo "jobs: expected a whole number of jobs, 1 or more, not '$jobs'" >&2
    return 2
  fi
  echo "$jobs"
}

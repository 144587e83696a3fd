#!/usr/bin/env bash
# Builds the libFuzzer harnesses (ASan + UBSan) into build-fuzz/ and runs each one for
# SECONDS seconds (default 60) on a copy of its seed corpus; the committed corpus is never
# written. Prints the executions of every harness and exits non-zero when any harness
# fails; the input that failed is kept in build-fuzz/artifacts/.
#   fuzz/run.sh [SECONDS]
set -euo pipefail
source "$(dirname "$0")/../scripts/common.sh"

seconds=${1:-60}
fuzz_dir="$MOBLOC_ROOT/fuzz"
build_dir="$MOBLOC_ROOT/build-fuzz"
harnesses=(fuzz_comma_reader fuzz_spawn_line fuzz_script_store fuzz_code_page fuzz_check)

max_len_of() {
  case $1 in
    fuzz_script_store) echo 65536 ;;
    *) echo 4096 ;;
  esac
}

mobloc_install_build_deps nocheck pkg.mobloc.fuzz

generator=()
command -v ninja >/dev/null 2>&1 && generator=(-G Ninja)
if [ ! -f "$build_dir/CMakeCache.txt" ]; then
  CC=clang CXX=clang++ cmake -S "$fuzz_dir" -B "$build_dir" "${generator[@]}"
fi
cmake --build "$build_dir" --parallel "$(nproc)"

# Every save syncs its file to disk; on a memory file system that costs nothing, which
# gives the script store harness many times more executions.
scratch=${TMPDIR:-/tmp}
[ -d /dev/shm ] && [ -w /dev/shm ] && scratch=/dev/shm
work=$(mktemp -d "$scratch/mobloc-fuzz.XXXXXX")
trap 'rm -rf "$work"' EXIT
artifacts="$build_dir/artifacts"
mkdir -p "$artifacts" "$work/tmp"

export ASAN_OPTIONS="detect_leaks=1:abort_on_error=1:strict_string_checks=1"
export LSAN_OPTIONS="suppressions=$MOBLOC_ROOT/scripts/lsan.supp:print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1:halt_on_error=1"

failed=()
summary=()
for harness in "${harnesses[@]}"; do
  corpus="$work/corpus/$harness"
  mkdir -p "$corpus"
  cp "$fuzz_dir/corpus/$harness/"* "$corpus/"
  dict=()
  [ -f "$fuzz_dir/$harness.dict" ] && dict=("-dict=$fuzz_dir/$harness.dict")
  log="$work/$harness.log"
  echo "== $harness: ${seconds}s"
  status=0
  # The harnesses' own files go to a temporary folder of this run.
  TMPDIR="$work/tmp" "$build_dir/$harness" "$corpus" "${dict[@]}" \
    -max_total_time="$seconds" -max_len="$(max_len_of "$harness")" -timeout=10 \
    -rss_limit_mb=2048 -print_final_stats=1 -artifact_prefix="$artifacts/$harness-" \
    >"$log" 2>&1 || status=$?
  runs=$(sed -n 's/^stat::number_of_executed_units: *//p' "$log" | tail -n 1)
  if [ "$status" -ne 0 ]; then
    tail -n 60 "$log"
    failed+=("$harness")
    summary+=("$harness: FAILED (exit $status) after ${runs:-?} executions")
  else
    summary+=("$harness: ${runs:-?} executions in ${seconds}s")
  fi
  echo "${summary[-1]}"
done

echo "== summary"
printf '%s\n' "${summary[@]}"
if [ ${#failed[@]} -ne 0 ]; then
  echo "failed: ${failed[*]} (inputs in $artifacts)"
  exit 1
fi

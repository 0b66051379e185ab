#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each.
#   fuzz/run.sh [build folder (build-fuzz)] [seconds per target (60)] [target ...]
# The committed seed corpora in fuzz/corpus/<name>/ are read only; the inputs the fuzzer finds
# go to <build>/corpus/<name>/, and any crash, hang or leak input to <build>/artifacts/<name>/.
# Exit status 1 when a target reported a finding.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-fuzz}"
seconds="${2:-60}"
shift 2 2>/dev/null || shift $#
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(model oliprops nad ec1 position fenetz_mesh_input fenetz_analysis_input fe_results
             profil oliview datafile)
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../tests/lsan.supp}"
status=0
for name in "${targets[@]}"; do
    exe="$build/fuzz_$name"
    if [ ! -x "$exe" ]; then
        echo "fuzz: $exe is missing (build the target fuzz_all first)" >&2
        status=1
        continue
    fi
    work="$build/corpus/$name"
    artifacts="$build/artifacts/$name"
    mkdir -p "$work" "$artifacts"
    log="$build/fuzz_$name.log"
    echo "fuzz: $name for $seconds s"
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 \
        -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$work" "$here/corpus/$name" > "$log" 2>&1
    rc=$?
    grep -E '^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|cov:' "$log" | tail -2
    if [ $rc -ne 0 ]; then
        echo "fuzz: $name FAILED (exit $rc), see $log and $artifacts" >&2
        grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -5 >&2
        status=1
    fi
done
exit $status

#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a bounded time each.
#   fuzz/run.sh [build folder (build-fuzz)] [seconds per target (60)] [target ...]
# The committed seed corpora in fuzz/corpus/<name>/ are read only; the inputs the fuzzer finds
# go to <build>/corpus/<name>/, and any crash, hang or leak input to <build>/artifacts/<name>/.
# The readers whose counts can be large run a second time with inputs up to 1 MB (the first
# run stops at 64 KB), so that counts believed beyond the rows a file holds are found too.
# Exit status 1 when a target reported a finding.
set -uo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-build-fuzz}"
seconds="${2:-60}"
shift 2 2>/dev/null || shift $#
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
    targets=(model oliprops nad ec1 position fenetz_mesh_input fenetz_analysis_input fe_results
             profil oliview bitmap app_profile version legacy_nad nad_list user_settings side_table
             picture_info profile_answer datafile ktwexport xamo_store events help outline force_import
             component_answer xamo_outline joint_records text_block backup text_replacement)
    large=(fenetz_mesh_input fenetz_analysis_input fe_results oliview side_table model)
else
    large=()
fi
export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1:abort_on_error=1}"
export UBSAN_OPTIONS="${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}"
export LSAN_OPTIONS="${LSAN_OPTIONS:-suppressions=$here/../tests/lsan.supp}"
status=0
# run <name> <max_len> <label>
run() {
    local name="$1" max_len="$2" label="$3"
    exe="$build/fuzz_$name"
    if [ ! -x "$exe" ]; then
        echo "fuzz: $exe is missing (build the target fuzz_all first)" >&2
        status=1
        return
    fi
    work="$build/corpus/$name$label"
    artifacts="$build/artifacts/$name$label"
    mkdir -p "$work" "$artifacts"
    log="$build/fuzz_$name$label.log"
    echo "fuzz: $name$label for $seconds s"
    "$exe" -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len="$max_len" \
        -print_final_stats=1 -artifact_prefix="$artifacts/" \
        "$work" "$here/corpus/$name" > "$log" 2>&1
    rc=$?
    grep -E '^#[0-9]+.*(DONE|pulse)|stat::number_of_executed_units|cov:' "$log" | tail -2
    if [ $rc -ne 0 ]; then
        echo "fuzz: $name$label FAILED (exit $rc), see $log and $artifacts" >&2
        grep -E 'ERROR|SUMMARY|runtime error' "$log" | head -5 >&2
        status=1
    fi
}
for name in "${targets[@]}"; do run "$name" 65536 ""; done
for name in "${large[@]}"; do run "$name" 1048576 "_large"; done
exit $status

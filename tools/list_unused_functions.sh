#!/usr/bin/env bash
# list_unused_functions.sh [BUILD]: the exported functions of the folder libraries that nothing
# calls, one "name file" per line: no object of the build (libraries, programs, tests, in BUILD,
# default build/) refers to the symbol, and its own source file names it only once (where it is
# defined), so no call, callback table or address inside the file uses it either; nor does a
# benchmark or a fuzz target (bench/, fuzz/), which the build leaves out.
# Build first (make build); the list is a starting point for a review, not a verdict: a function
# the design names stays, and gets a test.
set -euo pipefail
build=${1:-build}
root=$(cd "$(dirname "$0")/.." && pwd)
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# Objects of the folder libraries (kb_<folder>.dir) and every other object of the build.
find "$build" -path '*/CMakeFiles/kb_*.dir/*.o' ! -path '*kb_test*' >"$tmp/library_objects"
find "$build" -name '*.o' >"$tmp/all_objects"
[ -s "$tmp/library_objects" ] || { echo "no library objects in $build: build first" >&2; exit 1; }

# Defined external functions (text symbols) of the libraries, mangled, with their object.
# (nm fails on an object without symbols; what it read of the others counts.)
{ xargs -a "$tmp/library_objects" nm -A --defined-only -g 2>/dev/null || true; } |
    awk '$2 == "T" { sub(/:[0-9a-f]*$/, "", $1); print $3, $1 }' | sort -u >"$tmp/defined"
# Every symbol some object refers to.
{ xargs -a "$tmp/all_objects" nm -u 2>/dev/null || true; } | awk 'NF >= 2 { print $NF }' | sort -u >"$tmp/referenced"

join -v1 "$tmp/defined" "$tmp/referenced" | while read -r symbol object; do
    name=$(c++filt "$symbol")
    name=${name%%(*}
    name=${name%%\[abi:*}
    case "$name" in *::* | *" "* | main) continue ;; esac
    # The source file of the object: build/<folder>/CMakeFiles/kb_x.dir/<file>.cpp.o
    source=$(basename "$object" .o)
    folder=$(dirname "$(dirname "$(dirname "${object#"$build"/}")")")
    file="$folder/$source"
    [ -f "$root/$file" ] || continue
    uses=$(grep -cw -- "$name" "$root/$file" || true)
    [ "$uses" -le 1 ] || continue
    # The benchmarks and fuzz targets are not part of the build; a use there counts.
    grep -rqw --include='*.cpp' --include='*.h' -- "$name" "$root/bench" "$root/fuzz" && continue
    echo "$name $file"
done | sort -u

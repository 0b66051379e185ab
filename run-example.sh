#!/usr/bin/env bash
# Runs the built-in example connection in the staged installation, as the environment would:
# EXEC, DATA, DRAM and TEMP point into the stage, the program gets a component base path in DRAM.
set -euo pipefail
stage=$(cd "${1:-build/stage}" && pwd)
export EXEC="$stage/exec/" DATA="$stage/data/" DRAM="$stage/dram/" TEMP="$stage/temp/"
mkdir -p "$DRAM/example" "$TEMP"
base="$DRAM/example/KNOT"
if [ -x "$EXEC/knotenblech" ]; then
    "$EXEC/knotenblech" "$base" 0 1 1 -refresh || true
    if [ -f "${base}_01.OLI" ]; then
        echo "Report written: ${base}_01.OLI"
        "$EXEC/oliview" "${base}_01.OLI" "${base}_01.pdf" && echo "As PDF: ${base}_01.pdf"
    else
        echo "knotenblech ran, but no report was written." >&2
        exit 1
    fi
else
    echo "The design program knotenblech is not built yet: nothing to calculate."
    echo "Staged installation: $stage (exec/, data/, dram/, temp/)"
fi

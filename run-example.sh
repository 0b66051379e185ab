#!/usr/bin/env bash
# Runs the example connection in the staged installation, as the environment would:
# EXEC, DATA, DRAM and TEMP point into the stage; the position lives in dram/example/.
set -euo pipefail
stage=$(cd "${1:-build/stage}" && pwd)
export EXEC="$stage/exec/" DATA="$stage/data/" DRAM="$stage/dram/" TEMP="$stage/temp/"
if [ ! -x "$EXEC/knotenblech" ]; then
    echo "The design program knotenblech is not built yet: nothing to calculate."
    echo "Staged installation: $stage (exec/, data/, dram/, temp/)"
    exit 0
fi
pos="${DRAM%/}/example"
base="$pos/KNOT"
mkdir -p "$pos" "$TEMP"
# Position text file (<first four letters of the base>_NN.TXT): a free line, number, title.
printf 'Beispiel\n1\nKnotenblech Beispielanschluss\n' > "${base}_01.TXT"
# Input file of the example connection, written by the program itself; a kept one is used again.
[ -f "${base}_01.INP" ] || "$EXEC/knotenblech" --object="$base" "$base" 0 1 1 --write-example
# Batch recomputation: ends with status 1 by convention, also when it failed; a failure is
# told on standard error and leaves no new print list.
rm -f "${base}_01.OLI" "${base}_01.pdf" "${base}0001.SPF"
"$EXEC/knotenblech" --object="$base" "$base" 0 1 1 -refresh || true
if [ ! -f "${base}_01.OLI" ]; then
    echo "knotenblech ran, but no report was written." >&2
    exit 1
fi
echo "Report written: ${base}_01.OLI"
"$EXEC/oliview" "${base}_01.OLI" "${base}_01.pdf" && echo "As PDF:         ${base}_01.pdf"
if [ -f "${base}0001.SPF" ]; then echo "Plot file:      ${base}0001.SPF"; else echo "No plot file was written." >&2; fi

#!/bin/sh
# Runs one fuzz target for a bounded time from a copy of its seed corpus
# (the checked-in seeds stay as they are) and prints the executions made.
#   run_fuzz.sh TARGET SEEDS SECONDS
set -u
TARGET=$1 SEEDS=$2 SECONDS_TO_RUN=$3
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir "$WORK/corpus"
cp "$SEEDS"/* "$WORK/corpus/"
"$TARGET" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$WORK/" "$WORK/corpus" >"$WORK/log" 2>&1
rc=$?
grep -E "^Done [0-9]+ runs" "$WORK/log"
if [ $rc -ne 0 ]; then
    tail -40 "$WORK/log"
    for crash in "$WORK"/crash-* "$WORK"/leak-* "$WORK"/timeout-*; do
        [ -e "$crash" ] && { echo "input:"; od -c "$crash" | head -20; }
    done
fi
exit $rc

#!/bin/sh
# Runs one fuzz target for a bounded time from a copy of its seed corpus and
# prints the executions made and the coverage reached. An input that makes
# the target fail is kept in ARTIFACTS (the build folder) and printed.
# With --grow, the inputs of the grown corpus that add coverage are added to
# the checked-in corpus.
#   run_fuzz.sh TARGET SEEDS SECONDS ARTIFACTS [--grow]
set -u
TARGET=$1 SEEDS=$2 SECONDS_TO_RUN=$3 ARTIFACTS=$4 GROW=${5:-}
NAME=$(basename "$TARGET")
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
mkdir -p "$WORK/corpus" "$ARTIFACTS"
cp "$SEEDS"/* "$WORK/corpus/"
"$TARGET" -max_total_time="$SECONDS_TO_RUN" -max_len=4096 -timeout=10 -rss_limit_mb=2048 \
    -artifact_prefix="$ARTIFACTS/$NAME-" "$WORK/corpus" >"$WORK/log" 2>&1
rc=$?
grep -E "^Done [0-9]+ runs" "$WORK/log"
grep -E "^#[0-9]+[[:space:]]+(DONE|pulse|NEW|REDUCE)" "$WORK/log" | tail -n 1 |
    sed 's/^#\([0-9]*\)[[:space:]]*[A-Z]*[[:space:]]*/executions \1, /'
if [ $rc -ne 0 ]; then
    tail -40 "$WORK/log"
    for crash in "$ARTIFACTS/$NAME"-*; do
        [ -e "$crash" ] && { echo "input kept as $crash:"; od -c "$crash" | head -20; }
    done
    exit $rc
fi
if [ "$GROW" = "--grow" ]; then
    # The checked-in inputs stay; of the grown ones, those that add coverage
    # to them are added.
    before=$(ls "$SEEDS" | wc -l)
    "$TARGET" -merge=1 -max_len=4096 "$SEEDS" "$WORK/corpus" >"$WORK/merge.log" 2>&1 || {
        tail -20 "$WORK/merge.log"
        exit 1
    }
    echo "corpus: $before inputs, now $(ls "$SEEDS" | wc -l) in $SEEDS"
fi
exit 0

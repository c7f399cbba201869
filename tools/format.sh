#!/bin/sh
# Formats the C++ sources with the checked-in .clang-format; with --check,
# changes nothing and fails on any file that is not formatted.
#   tools/format.sh [--check]
set -eu
cd "$(dirname "$0")/.."
FILES=$(find src tests tools bench -name '*.cpp' -o -name '*.h' | sort)
if [ "${1:-}" = "--check" ]; then
    # shellcheck disable=SC2086
    clang-format --dry-run --Werror $FILES
    echo "formatted: $(echo "$FILES" | wc -l) files"
else
    # shellcheck disable=SC2086
    clang-format -i $FILES
fi

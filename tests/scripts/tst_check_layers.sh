#!/usr/bin/env bash
# Runs the layering check on the tree given; it must fail, naming exactly the includes listed in
# the tree's expected.txt (and nothing it allows).
set -uo pipefail
check=$1
tree=$2
out=$(bash "$check" "$tree" 2>/dev/null)
rc=$?
if [[ $rc -ne 1 ]]; then
    echo "expected exit 1, got $rc"
    exit 1
fi
if ! diff <(sort <<<"$out") "$tree/expected.txt"; then
    echo "the check named other includes than expected.txt"
    exit 1
fi
echo "rejected exactly the expected includes"

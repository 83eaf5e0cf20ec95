#!/usr/bin/env bash
# Rejects an include that points up the layers or sideways between the two screen folders:
#   platform <- model <- core <- uikit <- screens (browse/, user/) <- app
# A file may include its own layer and the layers below it; browse/ and user/ do not include
# each other; the generated settings header (BuildSettings.h) is included from core/ only.
# A screen folder (browse/routelist/, user/account/, ...) includes of another screen folder
# only what opens that screen: its view controller or controller, the delegate interface it
# answers through, and the two openers that are no view controller (the keyword search over a
# search bar, the share sheet). Shared parts live in uikit/.
# Prints every offending include as "file:line: what" and exits 1 when there is one.
set -euo pipefail
# The tree to check: the argument, else the one this script belongs to.
cd "${1:-$(dirname "$0")/..}"

folders=()
for f in platform model core uikit browse user app; do
    [[ -d $f ]] && folders+=("$f")
done

grep -rnE --include='*.h' --include='*.cpp' '^[[:space:]]*#[[:space:]]*include[[:space:]]*"' "${folders[@]}" |
    awk '
    BEGIN {
        rank["platform"] = 0; rank["model"] = 1; rank["core"] = 2; rank["uikit"] = 3
        rank["browse"] = 4; rank["user"] = 4; rank["app"] = 5
        failures = 0
    }
    # "a/b/../c" -> "a/c"
    function normal(path,    n, parts, out, i, k) {
        n = split(path, parts, "/"); k = 0
        for (i = 1; i <= n; i++) {
            if (parts[i] == "." || parts[i] == "") continue
            if (parts[i] == ".." && k > 0) { k--; continue }
            out[++k] = parts[i]
        }
        path = out[1]
        for (i = 2; i <= k; i++) path = path "/" out[i]
        return path
    }
    {
        file = $0; sub(/:.*/, "", file)
        rest = substr($0, length(file) + 2)
        line = rest; sub(/:.*/, "", line)
        included = rest; sub(/^[^"]*"/, "", included); sub(/".*/, "", included)
        from = file; sub(/\/.*/, "", from)
        dir = file; sub(/\/[^\/]*$/, "", dir)
        name = included; sub(/.*\//, "", name)
        target = included
        if (included !~ /\// || included ~ /^\.\.?\//) target = normal(dir "/" included)
        to = target; sub(/\/.*/, "", to)
        if (name == "BuildSettings.h" && from != "core") {
            print file ":" line ": the settings header is for core/ only: " included; failures++; next
        }
        if (!(to in rank)) next
        if (rank[to] > rank[from]) {
            print file ":" line ": " from "/ includes " included " from a layer above it"; failures++
        } else if (from != to && rank[from] == 4 && rank[to] == 4) {
            print file ":" line ": " from "/ and " to "/ do not include each other: " included; failures++
        } else if (from == to && rank[from] == 4) {
            split(file, fp, "/"); split(target, tp, "/")
            if (fp[2] != tp[2] && name !~ /(Controller|Contrller|Delegate)\.h$/ \
                && name != "WandeloSearchMgr.h" && name != "ShareHelper.h") {
                print file ":" line ": " fp[1] "/" fp[2] "/ includes a part of another screen: " included \
                    " (shared parts go to uikit/)"
                failures++
            }
        }
    }
    END {
        if (failures > 0) { print "check-layers: " failures " include(s) against the layers" > "/dev/stderr"; exit 1 }
        print "check-layers: no include points up the layers"
    }'

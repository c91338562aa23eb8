#!/usr/bin/env bash
# Prints every pair of module folders that include each other, with one include line each way,
# and exits 1 when there is such a pair. A module folder is engine/<x>, sdk/<x>, game/<x> and
# promotion/<x> (subfolders included, so game/flow covers game/flow/screens), ui and services.
set -eu  # the status is the last step's: whether a pair was found
cd "$(dirname "$0")/.."

find engine sdk ui game promotion services -type f \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.inl' \) \
        -print0 2>/dev/null |
    xargs -0 grep -H -E '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' |
    awk '
        function module(path,    n, part) {
            n = split(path, part, "/")
            if (part[1] == "ui" || part[1] == "services") return n > 1 ? part[1] : ""
            if (part[1] == "engine" || part[1] == "sdk" || part[1] == "game" || part[1] == "promotion")
                return n > 2 ? part[1] "/" part[2] : ""
            return ""
        }
        # "a/b/../c.h" -> "a/c.h"
        function normal(path,    n, part, out, k, i) {
            n = split(path, part, "/")
            k = 0
            for (i = 1; i <= n; i++) {
                if (part[i] == "." || part[i] == "") continue
                if (part[i] == ".." && k > 0) { k--; continue }
                out[++k] = part[i]
            }
            path = out[1]
            for (i = 2; i <= k; i++) path = path "/" out[i]
            return path
        }
        {
            file = $0; sub(/:.*/, "", file)
            included = $0; sub(/^[^"]*"/, "", included); sub(/".*$/, "", included)
            from = module(file)
            to = module(included)
            if (to == "") {  # relative to the including file
                dir = file; sub(/\/[^\/]*$/, "", dir)
                to = module(normal(dir "/" included))
            }
            if (from == "" || to == "" || from == to) next
            key = from SUBSEP to
            if (!(key in example)) example[key] = file " -> " included
        }
        END {
            found = 0
            for (key in example) {
                split(key, pair, SUBSEP)
                back = pair[2] SUBSEP pair[1]
                if ((back in example) && pair[1] < pair[2]) {
                    printf "%s <-> %s\n  %s\n  %s\n", pair[1], pair[2], example[key], example[back]
                    found = 1
                }
            }
            exit found
        }'

#!/bin/sh
# The authoring tool's command line on a saved scene: select the cars by name, replace their red
# material, and read the file back through a fresh run. Arguments: tool, scene file, work folder.
set -eu
tool=$1
work=$3
rm -rf "$work" && mkdir -p "$work"
s="$work/street.json"
cp "$2" "$s"
run() { "$tool" "$s" "$@" > "$work/last.txt" 2>&1 || { cat "$work/last.txt"; exit 1; }; }
run add Street GameObjectSelector
run add Street SelectorRendererCondition
run add Street SelectorNameCondition
run add Street MaterialReplace
run set Street SelectorNameCondition.selfExpectWords '["car"]'
run set Street MaterialReplace.oldMaterials '["TrafficCarRed", "TrafficCarGlass"]'
run set Street MaterialReplace.newMaterials '["TrafficCarBlue", "TrafficCarWhite"]'
run run Street GameObjectSelector.SearchType
run run Street SelectorNameCondition.CullResult
run run Street MaterialReplace.Replace
"$tool" "$s" list > "$work/list.txt"
# Each renderer's slots, as "object slot-0 more-slots".
awk '/^object: / { o = $2 } /field: sharedMaterial = / { m[o] = $NF } /field: moreSharedMaterials = / { x[o] = $NF }
     END { for (k in m) if (k ~ /\//) print k, m[k], x[k] }' "$work/list.txt" | sort > "$work/slots.txt"
cat > "$work/want.txt" <<'WANT'
Street/Car_A "TrafficCarBlue" []
Street/Car_B "TrafficCarBlue" ["TrafficCarWhite"]
Street/Sign "TrafficCarRed" []
WANT
diff "$work/want.txt" "$work/slots.txt"

# The vehicle's measured state is shown but never set by the tool.
cp "$2" "$s"
run add Street/Car_A Car
run add Street/Car_A SimpleVelocityLimiter
for field in Car.currentMotoInput Car.currentSteerInput Car.currentBreakDownInput SimpleVelocityLimiter.currentVelocity; do
    if "$tool" "$s" set Street/Car_A "$field" 1 > "$work/last.txt" 2>&1; then echo "$field was set"; exit 1; fi
    grep -q "is read-only" "$work/last.txt" || { cat "$work/last.txt"; exit 1; }
    "$tool" "$s" list | grep -q "field: ${field#*.} = .*\[read-only\]" || { echo "$field not listed read-only"; exit 1; }
done
run set Street/Car_A Car.inTestMoveCar true

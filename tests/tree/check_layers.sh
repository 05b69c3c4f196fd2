#!/usr/bin/env bash
# Fails when a source folder includes a header of a folder above it. Every
# library could include the whole tree and only the link order would keep
# the floors apart; this keeps them apart where the includes are written.
# Usage: check_layers.sh <source root>
set -euo pipefail
root="$1"

# The floors, lowest first: a folder may include from its own floor and the
# floors below it. A folder is placed by the longest entry that is a prefix
# of its path, so a new subfolder takes its top folder's floor until it is
# listed. The order is the tree's layout; keys, rendering and the device
# types interleave with devices/ as the order of building has it (the
# manifests read the key identifiers and the device types, the device
# interfaces drive the lighting effects), the system services sit below
# devices/ with the assets stores, whose picture reading they use, below
# them, the PC actions, which run profile functions, above profiles/, and
# the catalogues and translator, which every text of the models follows,
# just above foundation/.
floors=(
    "foundation"
    "translations"
    "platform"
    "services/assets"
    "services/system"
    "hid"
    "protocol/wire"
    "protocol/values"
    "protocol/transport"
    "protocol/engine"
    "protocol/features"
    "protocol/facade"
    "protocol protocol/emulator"
    "protocol/emulation"
    "keys/ids"
    "devices/types"
    "devices/manifest"
    "keys keys/names"
    "rendering rendering/lighting rendering/svg"
    "devices/abstraction"
    "devices/tandem"
    "devices/enumerators"
    "devices/adapters"
    "devices/firmware"
    "devices/list"
    "devices devices/emulated"
    "services"
    "profiles/core"
    "profiles/controllers"
    "profiles/properties"
    "profiles profiles/assignments profiles/webimport"
    "services/actions"
    "ui"
    "qml"
    "app"
)

# Includes that reach up on purpose, as "<including folder> <included header>",
# each with the reason.
allowed=(
    # The tray's menu is a QML popup: it is made with the program's engine set-up.
    "ui/tray qml/QmlEngineSetup.h"
)

cd "$root"
sources=()
for top in foundation platform hid protocol keys devices rendering services profiles ui qml translations app; do
    [[ -d "$top" ]] && sources+=("$top")
done

floor_table=$(for i in "${!floors[@]}"; do
    for folder in ${floors[$i]}; do echo "$i $folder"; done
done)
allowed_table=$(printf '%s\n' "${allowed[@]+"${allowed[@]}"}")

found=$(grep -rnoE --include='*.h' --include='*.hpp' --include='*.cpp' --include='*.c' \
            '^[[:space:]]*#[[:space:]]*include[[:space:]]*"[^"]+"' "${sources[@]}" \
        | awk -v floors="$floor_table" -v allowed="$allowed_table" '
            BEGIN {
                n = split(floors, rows, "\n")
                for (i = 1; i <= n; ++i) {
                    split(rows[i], parts, " ")
                    level[parts[2]] = parts[1] + 0
                }
                m = split(allowed, pairs, "\n")
                for (i = 1; i <= m; ++i)
                    if (pairs[i] != "")
                        exempt[pairs[i]] = 1
            }
            # The floor entry of a folder: its longest listed prefix, or "".
            function entryOf(folder,    probe) {
                probe = folder
                while (probe != "") {
                    if (probe in level)
                        return probe
                    if (index(probe, "/") == 0)
                        return ""
                    sub(/\/[^\/]*$/, "", probe)
                }
                return ""
            }
            {
                # file:line:#include "path"
                first = index($0, ":")
                file = substr($0, 1, first - 1)
                rest = substr($0, first + 1)
                second = index(rest, ":")
                line = substr(rest, 1, second - 1)
                header = rest
                sub(/^[^"]*"/, "", header)
                sub(/".*$/, "", header)
                if (index(header, "/") == 0)
                    next
                folder = file
                sub(/\/[^\/]*$/, "", folder)
                target = header
                sub(/\/[^\/]*$/, "", target)
                from = entryOf(folder)
                to = entryOf(target)
                if (from == "" || to == "")
                    next
                if (level[to] <= level[from])
                    next
                if ((folder " " header) in exempt)
                    next
                printf "%s:%s includes %s: %s is above %s\n", file, line, header, to, from
            }')

if [[ -n "$found" ]]; then
    echo "Includes that reach a folder above their own:"
    echo "$found"
    exit 1
fi
echo "No folder includes from a folder above it."

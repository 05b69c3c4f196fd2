#!/usr/bin/env bash
# Fails on a continuation attached with Qt directly: Qt 6.4 can run such a
# continuation twice. Everything goes through foundation/FutureUtils.h.
# Usage: check_continuations.sh <source root> [folder ...]
set -euo pipefail
root="$1"
shift
folders=("$@")
[[ ${#folders[@]} -gt 0 ]] || folders=(app foundation platform hid protocol devices keys rendering services profiles ui qml
                                       tests benchmarks fuzz)
cd "$root"
existing=()
for folder in "${folders[@]}"; do
    [[ -d "$folder" ]] && existing+=("$folder")
done
found=$(grep -rnE --include='*.cpp' --include='*.h' \
            '\.(then|onFailed|onCanceled)\(|\.unwrap\(\)|QtFuture::whenAll\(' "${existing[@]}" \
        | grep -v '^foundation/FutureUtils\.h:' \
        | grep -vE '^[^:]+:[0-9]+:[[:space:]]*(//|\*|/\*)' || true)
if [[ -n "$found" ]]; then
    echo "Continuations attached with Qt directly; use the helpers of foundation/FutureUtils.h:"
    echo "$found"
    exit 1
fi
echo "No continuation is attached with Qt directly."

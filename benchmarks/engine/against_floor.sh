#!/usr/bin/env bash
# Runs bench_engine beside bench_wakeups, interleaved, and prints each request
# figure beside the machine's two-thread wake-up floor (a round trip through a
# condition variable), as a ratio. On a shared machine the floor moves with the
# load, so only figures of the same run are compared.
#
#     benchmarks/engine/against_floor.sh [build dir] [rounds]
#
# (Another build's programs compare by pointing at that build.)
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/../.." && pwd)"
build="${1:-$root/build}"
rounds="${2:-3}"
wakeups="$build/benchmarks/threads/bench_wakeups"
engine="$build/benchmarks/engine/bench_engine"
out="$(mktemp -d)"
trap 'rm -rf "$out"' EXIT

for ((round = 1; round <= rounds; ++round)); do
    "$wakeups" --benchmark_filter='Condition(Batch)?RoundTrip' --benchmark_min_time=0.5 \
        --benchmark_format=json >"$out/floor$round.json" 2>/dev/null
    "$engine" --benchmark_filter='Sequential|Concurrent' --benchmark_min_time=0.5 \
        --benchmark_format=json >"$out/engine$round.json" 2>/dev/null
done

# The median of the rounds for each figure. A row with eight in flight is
# also set beside the floor of a bare batch of eight handed to the other
# thread and back, per item (when the wake-up program has that benchmark).
jq -s -r '
  def median: sort | if length % 2 == 1 then .[length / 2 | floor] else (.[length / 2 - 1] + .[length / 2]) / 2 end;
  def r2: . * 100 | round / 100;
  (map(.benchmarks[]) | map(select(.name | startswith("BM_ConditionRoundTrip")))) as $floorRuns
  | (map(.benchmarks[]) | map(select(.name | startswith("BM_ConditionBatchRoundTrip")))) as $batchRuns
  | ($floorRuns | map(.real_time) | median) as $floor
  | ($floorRuns | map(.switches_per_cycle // empty) | if length > 0 then median else null end) as $floorSwitches
  | ($batchRuns | map(.us_per_item) | if length > 0 then median else null end) as $batch
  | (map(select(.benchmarks[0].name | startswith("BM_Condition") | not)) | map(.benchmarks[])) as $runs
  | "two-thread floor (condition round trip): \($floor | r2) us\(if $floorSwitches then ", \($floorSwitches | r2) wake-ups" else "" end)",
    (if $batch then "two-thread floor of a batch of eight (condition hand-off and back): \($batch | r2) us per item" else empty end),
    ( $runs | group_by(.name)[]
      | { name: .[0].name,
          us: (map(."us/request") | median),
          cpu: (map(."cpu_us/request") | median),
          allocs: (map(."allocs/request") | median),
          switches: (map(."switches/request" // empty) | if length > 0 then median else null end) }
      | "\(.name): \(.us | r2) us/request (\(.us / $floor | r2) x floor\(if $batch and (.name | endswith("/8/real_time")) then ", \(.us / $batch | r2) x batch floor" else "" end)), cpu \(.cpu | r2) us/request, \(.allocs | r2) allocations/request\(if .switches then ", \(.switches | r2) wake-ups/request" else "" end)" )
' "$out"/floor*.json "$out"/engine*.json

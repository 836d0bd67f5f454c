#!/usr/bin/env bash
# Runs the same per-object workloads in Godot 3 (headless) and in our engine on this machine, in
# one go, and prints one comparison line per workload and size:
#   workload=NAME n=N ours=VALUE peer=VALUE unit=UNIT ratio=PEER/OURS
# A ratio above 1 means we are faster.
#
# Usage: bench/peer.sh [path/to/engine_bench]
# Environment: PEER_DIR (the Godot project), STEPS (physics steps for smooth_follow, default 600),
#   FRAMES (frames for timers, default 600), BENCH_ARGS (extra flags for our benchmark binary).
set -euo pipefail

here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
repo="$(cd "$here/.." && pwd)"
peer_src="${PEER_DIR:-$repo/../shared/peer-bench/godot}"
ours_bin="${1:-$repo/build/default/bench/engine_bench}"
steps="${STEPS:-600}"
frames="${FRAMES:-600}"
sizes=(100 1000 10000)
timer_nodes=10000

if [[ ! -f "$peer_src/project.godot" ]]; then
    echo "peer.sh: no Godot project at $peer_src (set PEER_DIR)" >&2
    exit 1
fi

if ! command -v godot3-server >/dev/null 2>&1; then
    if [[ "$(id -u)" -eq 0 ]]; then
        echo "peer.sh: installing godot3-server" >&2
        if ! apt-get install -y godot3-server >&2; then
            apt-get update >&2
            apt-get install -y godot3-server >&2
        fi
    else
        echo "peer.sh: godot3-server is not installed; run:" >&2
        echo "  sudo apt-get install -y godot3-server" >&2
        exit 1
    fi
fi

# The engine writes an import cache into the project folder, so run from a private copy.
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT
project="$work/project"
mkdir "$project"
cp -r "$peer_src/." "$project/"

# run_peer KEY ARGS... : runs Godot and prints the number after KEY= in its output.
run_peer() {
    local key="$1"
    shift
    local out value
    if ! out="$(timeout 900 godot3-server --path "$project" --fixed-fps 60 "$@" 2>&1)"; then
        echo "peer.sh: godot3-server $* failed:" >&2
        printf '%s\n' "$out" | tail -n 20 >&2
        return 1
    fi
    value="$(printf '%s\n' "$out" | sed -n "s/.*[[:space:]]$key=\([-0-9.eE+]*\).*/\1/p")"
    value="$(printf '%s\n' "$value" | tail -n 1)"
    if [[ -z "$value" ]]; then
        echo "peer.sh: no $key= in the output of godot3-server $*:" >&2
        printf '%s\n' "$out" | tail -n 20 >&2
        return 1
    fi
    printf '%s\n' "$value"
}

# Peer results as lines "workload n unit value", handed to the report below.
peer_results="$work/peer_results.txt"
: >"$peer_results"
for n in "${sizes[@]}"; do
    v="$(run_peer ns_per_node_step -- "$n" "$steps")"
    echo "smooth_follow $n ns_per_node_step $v" >>"$peer_results"
done
v="$(run_peer us_per_frame res://main2.tscn -- "$timer_nodes" "$frames")"
echo "timers $timer_nodes us_per_frame $v" >>"$peer_results"

ours_json=""
if [[ -x "$ours_bin" ]]; then
    ours_json="$work/ours.json"
    # shellcheck disable=SC2086
    if ! "$ours_bin" --benchmark_format=json \
        --benchmark_filter='^(BM_FixedStepSmoothFollow|BM_FrameWithPendingWaits)/' \
        ${BENCH_ARGS:-} >"$ours_json" 2>"$work/ours.err"; then
        echo "peer.sh: $ours_bin failed:" >&2
        tail -n 20 "$work/ours.err" >&2
        exit 1
    fi
else
    echo "peer.sh: our benchmark binary $ours_bin is missing; build it with" \
        "'cmake --build --preset default --target engine_bench'. Peer values only:" >&2
fi

python3 - "$peer_results" "$ours_json" <<'EOF'
import json
import sys

peer_path, ours_path = sys.argv[1], sys.argv[2]
benchmark_of = {"smooth_follow": "BM_FixedStepSmoothFollow", "timers": "BM_FrameWithPendingWaits"}

ours = {}  # (benchmark, n) -> {counter: [values]}, median aggregates preferred when present
if ours_path:
    with open(ours_path) as f:
        runs = json.load(f).get("benchmarks", [])
    medians = {}
    for run in runs:
        parts = run.get("run_name", run.get("name", "")).split("/")
        if len(parts) < 2 or not parts[1].isdigit():
            continue
        key = (parts[0], int(parts[1]))
        if run.get("run_type") == "aggregate":
            if run.get("aggregate_name") == "median":
                medians[key] = run
            continue
        for counter, value in run.items():
            if isinstance(value, (int, float)):
                ours.setdefault(key, {}).setdefault(counter, []).append(float(value))
    for key, run in medians.items():
        ours[key] = {c: [float(v)] for c, v in run.items() if isinstance(v, (int, float))}

def fmt(v):
    return f"{v:.6g}"

missing = not ours_path
with open(peer_path) as f:
    for line in f:
        workload, n, unit, peer = line.split()
        n, peer = int(n), float(peer)
        if not ours_path:
            print(f"workload={workload} n={n} ours=NA peer={fmt(peer)} unit={unit} ratio=NA")
            continue
        values = ours.get((benchmark_of[workload], n), {}).get(unit)
        if not values:
            print(f"peer.sh: {benchmark_of[workload]}/{n} with counter {unit} not found in "
                  "our benchmark output", file=sys.stderr)
            print(f"workload={workload} n={n} ours=NA peer={fmt(peer)} unit={unit} ratio=NA")
            missing = True
            continue
        mine = sum(values) / len(values)
        ratio = f"{peer / mine:.4g}" if mine > 0 else "NA"
        print(f"workload={workload} n={n} ours={fmt(mine)} peer={fmt(peer)} unit={unit} "
              f"ratio={ratio}")
sys.exit(1 if missing else 0)
EOF

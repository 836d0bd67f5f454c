#!/usr/bin/env bash
# Runs the same per-object workloads in Godot 3 (headless) and in our engine on this machine, in
# one go, and prints one comparison line per workload and size:
#   workload=NAME n=N ours=VALUE peer=VALUE unit=UNIT ratio=PEER/OURS
# A ratio above 1 means we are faster.
#
# Usage: bench/peer.sh [path/to/engine_bench], from any directory.
# The peer workloads are the folder beside the project, ../shared/peer-bench from the repository,
# or the one RH_PEER_BENCH names.
# Environment: RH_PEER_BENCH (the peer workloads), PEER_DIR (the Godot project, default
#   $RH_PEER_BENCH/godot), STEPS (physics steps for smooth_follow, default 600),
#   FRAMES (frames for timers, default 600), BENCH_ARGS (extra flags for our benchmark binary),
#   PARTS ("engine render", the default, or one of them).
#
# The render part draws the scene of ../shared/peer-bench/godot-render in a window under Xvfb
# (Mesa's llvmpipe), with the peer's GLES3 renderer and with ours, N = 20, 100, 500, one after the
# other, and prints median frame times as `workload=render_scene n=N ours=… peer=… unit=ms
# ratio=…` (the limit program's figure on a note line), then the busiest level of the game at
# 1280x720 (median and 99th percentile, draw calls, start to first frame, peak memory) and the
# main menu's frame.
# RENDER_PEER_DIR, RENDER_NS, WINDOW_FIGURES (our program) override the defaults.
set -euo pipefail

# CDPATH would make cd print the folder it went to.
here="$(CDPATH='' cd -P -- "$(dirname -- "${BASH_SOURCE[0]}")" && pwd)"
repo="$(dirname -- "$here")"
peer_root="${RH_PEER_BENCH:-$(dirname -- "$repo")/shared/peer-bench}"
peer_src="${PEER_DIR:-$peer_root/godot}"
ours_bin="$(realpath -m -- "${1:-$repo/build/default/bench/engine_bench}")"
steps="${STEPS:-600}"
frames="${FRAMES:-600}"
sizes=(100 1000 10000)
timer_nodes=10000
parts="${PARTS:-engine render}"

render_part() {
    local render_src="${RENDER_PEER_DIR:-$peer_root/godot-render}"
    local figures="${WINDOW_FIGURES:-$repo/build/default/bench/window_figures}"
    local ns="${RENDER_NS:-20 100 500}"
    local screen="-screen 0 1280x720x24"
    if [[ ! -f "$render_src/run.sh" ]]; then
        echo "peer.sh: no render workload at $render_src (set RH_PEER_BENCH to the peer-bench folder, or RENDER_PEER_DIR)" >&2
        return 1
    fi
    if [[ ! -x "$figures" ]]; then
        echo "peer.sh: $figures is missing; build it with 'cmake --build --preset default --target window_figures'" >&2
        return 1
    fi
    if ! command -v godot3 >/dev/null 2>&1; then
        if [[ "$(id -u)" -eq 0 ]]; then
            echo "peer.sh: installing godot3 for the render comparison" >&2
            apt-get install -y godot3 >&2 || { apt-get update >&2 && apt-get install -y godot3 >&2; }
        else
            echo "peer.sh: godot3 is not installed; run: sudo apt-get install -y godot3" >&2
            return 1
        fi
    fi
    local peer_out="$work/render_peer.txt"
    echo "# render: load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores" >&2
    NS="$ns" sh "$render_src/run.sh" >"$peer_out" 2>&1 || { tail -n 20 "$peer_out" >&2; return 1; }
    local field='s/^\(.* \)\{0,1\}'
    for n in $ns; do
        local ours peer limit
        ours="$(xvfb-run -a -s "$screen" "$figures" render "n=$n" 2>&1 | sed -n "${field}ours_median_ms=\([^ ]*\).*/\2/p" | head -n 1)"
        peer="$(grep "^workload=render_scene n=$n peer" "$peer_out" | sed -n "${field}peer_median_ms=\([^ ]*\).*/\2/p" | head -n 1)"
        limit="$(grep "^workload=render_scene n=$n limit" "$peer_out" | sed -n "${field}limit_median_ms=\([^ ]*\).*/\2/p" | head -n 1)"
        local ratio="NA"
        [[ -n "$ours" && -n "$peer" ]] && ratio="$(python3 -c "print(f'{$peer/$ours:.4g}')")"
        echo "workload=render_scene n=$n ours=${ours:-NA} peer=${peer:-NA} unit=ms ratio=$ratio"
        echo "# render_scene n=$n limit=${limit:-NA} ms; ours/limit=$([[ -n "$ours" && -n "$limit" ]] && python3 -c "print(f'{$ours/$limit:.3g}')" || echo NA)"
    done
    grep '^workload=render_scene_startup' "$peer_out" | sed 's/^/# peer /'
    local t0
    t0="$(date +%s%3N)"
    xvfb-run -a -s "$screen" "$figures" render n=100 warmup=0 frames=1 "t0_ms=$t0" 2>&1 | grep '_info' | sed 's/^/# ours cold-ish start /'
    t0="$(date +%s%3N)"
    xvfb-run -a -s "$screen" "$figures" level level=8 warmup=240 "t0_ms=$t0" 2>&1 | grep '^workload='
    # The main menu beside it: all interface, no 3D view (past its loading screen).
    xvfb-run -a -s "$screen" "$figures" menu warmup=420 2>&1 | grep '^workload='
}

if [[ " $parts " != *" engine "* ]]; then
    work="$(mktemp -d)"
    trap 'rm -rf "$work"' EXIT
    render_part
    exit $?
fi

if [[ ! -f "$peer_src/project.godot" ]]; then
    echo "peer.sh: no Godot project at $peer_src (set RH_PEER_BENCH to the peer-bench folder, or PEER_DIR)" >&2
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

if [[ " $parts " == *" render "* ]]; then
    render_part || echo "peer.sh: the render part failed" >&2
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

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
# (Mesa's llvmpipe) with ours, the peer's GLES3 and GLES2 renderers and the limit program, one
# after the other for each N = 20, 100, 500, and prints median frame times as
# `workload=render_scene n=N ours=… peer=… unit=ms ratio=…` (GLES3) and `workload=render_scene_gles2`
# (the limit's figure on a note line); before them the start to the first frame of each (empty and
# warm shader cache), after them the fragments shaded per frame at N = 100 (Mesa's GALLIUM_HUD),
# then the busiest level of the game at 1280x720 (median and 99th percentile, draw calls, start
# to first frame, peak memory) beside the main menu's frame, with the fragments of each.
# RENDER_PEER_DIR, RENDER_NS, RENDER_WARMUP and RENDER_FRAMES (120 and 600), WINDOW_FIGURES (our
# program) override the defaults.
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

# The value after KEY= on the first line of FILE that has it (KEY may be a pattern), or nothing.
field() { sed -n "s/^\(.* \)\{0,1\}$1=\([^ ]*\).*/\2/p" "$2" | head -n 1; }

# Prints A/B to 3 figures, or NA when either is missing.
ratio_of() { [[ -n "$1" && -n "$2" ]] && python3 -c "print(f'{$1/$2:.3g}')" || echo NA; }

render_part() {
    local render_src="${RENDER_PEER_DIR:-$peer_root/godot-render}"
    local figures="${WINDOW_FIGURES:-$repo/build/default/bench/window_figures}"
    local ns="${RENDER_NS:-20 100 500}"
    local screen="-screen 0 1280x720x24"
    if [[ ! -f "$render_src/project/project.godot" || ! -f "$render_src/limit/limit.cpp" ]]; then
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
    # Godot writes an import cache into its project, so it runs from a copy; the limit program
    # is built here from the workload's source.
    local rw="$work/render"
    mkdir -p "$rw"
    cp -r "$render_src/project" "$rw/project"
    g++ -O2 -std=c++17 "$render_src/limit/limit.cpp" -o "$rw/limit" -lglfw -lGLESv2 || return 1
    export LANG=en_US.UTF-8  # Godot 3 complains about the "C" locale
    local godot=(godot3 --audio-driver Dummy --path "$rw/project" --disable-vsync --fixed-fps 60)

    # run_x OUT NAME ARGS...: one program under its own Xvfb, the start time taken inside the X
    # session just before the program starts (as the peer workload does), all output in OUT.
    # NAME is ours, menu, level, gles3, gles2 or limit; ARGS are the workload's (n=, warmup=, …).
    run_x() {
        local out="$1" name="$2"
        shift 2
        local cmd
        case "$name" in
            ours) cmd=("$figures" render) ;;
            menu) cmd=("$figures" menu) ;;
            level) cmd=("$figures" level level=8) ;;
            gles3) cmd=("${godot[@]}" --video-driver GLES3 --) ;;
            gles2) cmd=("${godot[@]}" --video-driver GLES2 --) ;;
            limit) cmd=("$rw/limit") ;;
        esac
        timeout 900 xvfb-run -a -s "$screen" sh -c 't0=$(date +%s%3N); exec "$@" t0_ms=$t0' sh "${cmd[@]}" "$@" >"$out" 2>&1 || true
    }
    # fragments NAME ARGS...: the median count of fragment shader invocations per frame (Mesa's
    # GALLIUM_HUD, one line per frame) over the frames after the warm-up.
    fragments() {
        local name="$1"
        shift
        local dir="$rw/hud-$name"
        rm -rf "$dir" && mkdir -p "$dir"
        GALLIUM_HUD=ps-invocations GALLIUM_HUD_DUMP_DIR="$dir" GALLIUM_HUD_PERIOD=0 run_x "$dir/out.txt" "$name" "$@"
        [[ -s "$dir/ps_invocations" ]] || return 0
        python3 - "$dir/ps_invocations" "$HUD_SKIP" <<'PY'
import sys
values = [float(l.split()[-1]) for l in open(sys.argv[1]) if l.strip()]
values = sorted(values[int(sys.argv[2]):]) or sorted(values)
print(f"{values[len(values) // 2]:.0f}")
PY
    }
    local programs=(ours gles3 gles2 limit)
    local screen_px=$((1280 * 720))

    echo "# render: load average $(cut -d' ' -f1-3 /proc/loadavg), $(nproc) cores, $(date -u +%FT%TZ)" >&2
    # Start-up first: an empty shader cache for each program's first start, then a warm one.
    local p
    for cache in cold warm; do
        local line="workload=render_scene_startup n=20 cache=$cache"
        for p in "${programs[@]}" menu; do
            export MESA_SHADER_CACHE_DIR="$rw/mesa-cache-$p"
            [[ $cache == cold ]] && rm -rf "$MESA_SHADER_CACHE_DIR"
            run_x "$rw/start-$p.txt" "$p" n=20 warmup=0 frames=1
            line+=" ${p}_first_frame_ms=$(field first_frame_ms "$rw/start-$p.txt")"
        done
        echo "$line"
    done
    export MESA_SHADER_CACHE_DIR="$rw/mesa-cache"

    # Frame times, the four programs one after the other for each N.
    local n
    for n in $ns; do
        echo "# render n=$n: load average $(cut -d' ' -f1-3 /proc/loadavg)" >&2
        declare -A median=()
        for p in "${programs[@]}"; do
            run_x "$rw/frames-$p-$n.txt" "$p" "n=$n" "warmup=${RENDER_WARMUP:-120}" "frames=${RENDER_FRAMES:-600}"
            median[$p]="$(field '[a-z]*_median_ms' "$rw/frames-$p-$n.txt")"
            [[ -n "${median[$p]}" ]] || { echo "# $p n=$n failed:" >&2; tail -n 5 "$rw/frames-$p-$n.txt" >&2; }
        done
        echo "workload=render_scene n=$n ours=${median[ours]:-NA} peer=${median[gles3]:-NA} unit=ms ratio=$(ratio_of "${median[gles3]}" "${median[ours]}")"
        echo "workload=render_scene_gles2 n=$n ours=${median[ours]:-NA} peer=${median[gles2]:-NA} unit=ms ratio=$(ratio_of "${median[gles2]}" "${median[ours]}")"
        echo "# render_scene n=$n limit=${median[limit]:-NA} ms; ours/limit=$(ratio_of "${median[ours]}" "${median[limit]}"); peer GLES2/GLES3=$(ratio_of "${median[gles2]}" "${median[gles3]}")"
        unset median
    done

    # Fragments per frame at N = 100, side by side.
    local line="workload=render_fragments n=100"
    declare -A frag=()
    for p in "${programs[@]}"; do
        frag[$p]="$(HUD_SKIP=60 fragments "$p" n=100 warmup=60 frames=60)"
        line+=" $p=${frag[$p]:-NA}"
    done
    echo "$line unit=fragments_per_frame ours/limit=$(ratio_of "${frag[ours]}" "${frag[limit]}") ours_screens=$(ratio_of "${frag[ours]}" $screen_px)"
    unset frag

    # The game itself: its busiest level beside its main menu (past the loading screen), frame
    # times and then fragments.
    run_x "$rw/level.txt" level warmup=240
    run_x "$rw/menu.txt" menu warmup=420
    grep '^workload=' "$rw/level.txt" "$rw/menu.txt" | cut -d: -f2-
    local level_frags menu_frags
    level_frags="$(HUD_SKIP=240 fragments level warmup=240 frames=60)"
    menu_frags="$(HUD_SKIP=420 fragments menu warmup=420 frames=60)"
    echo "workload=menu_beside_level menu_median_ms=$(field ours_median_ms "$rw/menu.txt") level_median_ms=$(field ours_median_ms "$rw/level.txt") menu_fragments=${menu_frags:-NA} level_fragments=${level_frags:-NA} menu_screens=$(ratio_of "$menu_frags" $screen_px) level_screens=$(ratio_of "$level_frags" $screen_px)"
    echo "# (in a level Mesa's count misses part of the frame: trust the menu's, see bench/README.md)"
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

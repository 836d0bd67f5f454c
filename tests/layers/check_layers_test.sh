#!/usr/bin/env bash
# The layer check must catch what it exists for: an include of a higher layer, and a platform
# file that names a game component in a string. Each case plants one fault in a tiny tree.
set -euo pipefail
check="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

tree() {
  rm -rf "$tmp/t"
  for d in kit core render ui audio physics backend/common backend/gl backend/headless backend/desktop \
           backend/web backend/android; do mkdir -p "$tmp/t/platform/$d"; done
  mkdir -p "$tmp/t/player_control"
  printf 'class InputControl : public rh::Behaviour<InputControl> {};\n' > "$tmp/t/player_control/input_control.h"
  for h in core/engine render/render_snapshot ui/canvas physics/collider backend/common/fallback_services \
           backend/gl/gl_renderer backend/headless/headless_platform backend/desktop/desktop_input; do
    printf '#pragma once\n' > "$tmp/t/platform/$h.h"
  done
}

expect() {  # expect ok|fail NAME
  if "$check" "$tmp/t" > "$tmp/out" 2>&1; then got=ok; else got=fail; fi
  if [ "$got" != "$1" ]; then
    echo "case $2: expected $1, got $got"; cat "$tmp/out"; exit 1
  fi
}

tree
printf '#include "platform/core/engine.h"\nconst char* k = "moveX";\n' > "$tmp/t/platform/kit/a.cpp"
expect ok clean

tree
printf '#include "player_control/input_control.h"\n' > "$tmp/t/platform/kit/a.cpp"
expect fail include-above

tree
printf 'auto* hub = find(obj, "InputControl");\n' > "$tmp/t/platform/kit/a.cpp"
expect fail type-name-in-string
grep -q 'names the game component InputControl' "$tmp/out"

tree
printf '// the InputControl fills these\nconst char* k = "moveX";\n' > "$tmp/t/platform/kit/a.cpp"
expect ok name-in-comment
# Between the model folders and between the backends: one file including one header, and what
# the check must say.
while read -r file header want; do
  tree
  printf '#include "%s"\n' "$header" > "$tmp/t/$file"
  expect "$want" "$file includes $header"
  [ "$want" = ok ] || grep -q "^$file:1: includes $header" "$tmp/out"
done <<'CASES'
platform/ui/a.cpp       platform/render/render_snapshot.h ok
platform/render/a.cpp   platform/ui/canvas.h              fail
platform/render/a.h     platform/ui/canvas.h              fail
platform/audio/a.cpp    platform/physics/collider.h       fail
platform/kit/a.cpp      platform/ui/canvas.h              ok
platform/backend/desktop/a.cpp  platform/backend/common/fallback_services.h ok
platform/backend/desktop/a.cpp  platform/backend/gl/gl_renderer.h           ok
platform/backend/desktop/a.cpp  platform/backend/headless/headless_platform.h fail
platform/backend/web/a.cpp      platform/backend/desktop/desktop_input.h    fail
platform/backend/android/a.cpp  platform/backend/desktop/desktop_input.h    fail
platform/backend/common/a.cpp   platform/backend/headless/headless_platform.h fail
platform/backend/gl/a.cpp       platform/backend/desktop/desktop_input.h    fail
CASES

tree
mkdir -p "$tmp/t/drivers"
printf '#include "scenes/game_scenes.h"\n#include "drivers/driven_game.h"\n' > "$tmp/t/drivers/a.cpp"
expect ok drivers-below-program

tree
mkdir -p "$tmp/t/drivers"
printf '#include "app/game_setup.h"\n' > "$tmp/t/drivers/a.cpp"
expect fail drivers-include-program
echo "layer check cases ok"

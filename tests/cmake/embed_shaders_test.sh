#!/usr/bin/env bash
# The shader embedding must put every stage in with its pieces, nested ones too, and stop the
# build when a stage names a piece that is not there. Each case writes a tiny shader folder.
set -euo pipefail
script="$1"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
mkdir "$tmp/s"
printf 'float inner() { return 1.0; }\n' > "$tmp/s/inner.glsl"
printf '#include "inner.glsl"\nfloat outer() { return inner(); }\n' > "$tmp/s/outer.glsl"
printf '#include "outer.glsl"\nvoid main() { gl_Position = vec4(outer()); }\n' > "$tmp/s/a.vert"
printf 'out vec4 c; void main() { c = vec4(0.5); }\n' > "$tmp/s/plain_b.frag"

cmake -DDIR="$tmp/s" -DOUT="$tmp/out" -P "$script" > "$tmp/log" 2>&1 || { cat "$tmp/log"; exit 1; }
cpp="$tmp/out/gl_shader_files.cpp"
grep -q 'extern const std::string_view a_vert;' "$tmp/out/gl_shader_files.h" || { echo "no a_vert in the header"; exit 1; }
grep -q 'extern const std::string_view plain_b_frag;' "$tmp/out/gl_shader_files.h" || { echo "no plain_b_frag"; exit 1; }
grep -q 'return 1.0' "$cpp" || { echo "the nested piece is missing"; exit 1; }
if grep -q '#include "\(inner\|outer\)' "$cpp"; then echo "an include was left in"; cat "$cpp"; exit 1; fi
# Stages only: pieces are not stages of their own.
if grep -q 'inner_glsl' "$tmp/out/gl_shader_files.h"; then echo "a piece became a stage"; exit 1; fi

# An unchanged folder leaves the files as they were, so nothing recompiles.
touch -d '2001-01-01' "$cpp"
cmake -DDIR="$tmp/s" -DOUT="$tmp/out" -P "$script" > "$tmp/log" 2>&1
[ "$(date -r "$cpp" +%Y)" = 2001 ] || { echo "an unchanged output was rewritten"; exit 1; }

printf '#include "missing.glsl"\nvoid main() {}\n' > "$tmp/s/c.frag"
if cmake -DDIR="$tmp/s" -DOUT="$tmp/out" -P "$script" > "$tmp/log" 2>&1; then
  echo "a missing piece did not fail"; exit 1
fi
grep -q 'missing.glsl' "$tmp/log" || { echo "the failure does not name the piece"; cat "$tmp/log"; exit 1; }
echo ok

#!/bin/sh
# Runs the native and the browser build of number_text_print and fails on the first line where
# their numbers differ.
set -eu
native=$("$1")
web=$(node "$2")
if [ "$native" != "$web" ]; then
  printf '%s\n' "$native" > number_text_native.txt
  printf '%s\n' "$web" > number_text_web.txt
  diff number_text_native.txt number_text_web.txt
  exit 1
fi
printf 'the same %s lines on both toolchains\n' "$(printf '%s\n' "$native" | wc -l)"

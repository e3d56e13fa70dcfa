#!/usr/bin/env bash
# fuzz/run.sh SECONDS: builds the native zip_fuzz and fuzzes the kit for SECONDS seconds,
# keeping what it finds in build/native/fuzz/corpus; its logs and any crash inputs land in
# build/native/fuzz.
set -euo pipefail
seconds="${1:?usage: fuzz/run.sh SECONDS}"
repo="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="$repo/build/native"

cd "$repo"
[ -f "$build/CMakeCache.txt" ] || cmake --preset native >/dev/null
cmake --build "$build" --target zip_fuzz zip_fixtures
cd "$build/fuzz"
"$build/fuzz/zip_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=65536 \
    -print_final_stats=1 -jobs="${FUZZ_JOBS:-1}" -workers="${FUZZ_JOBS:-1}" \
    -dict="$repo/fuzz/zip.dict" "$build/fuzz/corpus" "$build/tests/unit/fixtures/seeds"

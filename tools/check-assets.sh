#!/usr/bin/env bash
# Loads every scene, object template and data record under assets/ and reports each error with its file and line.
# CI runs the same check as the ctest case "asset_check".
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
"$root/tools/build.sh" "$build" --target ulorra
exec "$build/ulorra" --check-assets --assets "$root/assets"

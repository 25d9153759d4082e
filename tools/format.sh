#!/usr/bin/env bash
# Applies .clang-format to the project's own C++ sources: the tracked .h, .cpp and .inl files. `--check` changes
# nothing: it lists the files that differ and exits 1 when there are any. Left as they are: .inc files, which
# scripts write as data (the credits roll's package list, tools/make-credits-roll.sh), and everything untracked
# (build folders, fuzz corpora).
set -euo pipefail
cd "$(dirname "$0")/.."
command -v clang-format >/dev/null || { echo "format.sh: clang-format is not installed (tools/setup.sh)" >&2; exit 2; }
case "${1:-}" in
  "")
    git ls-files -z -- '*.h' '*.cpp' '*.inl' | xargs -0 -r -n 50 -P 3 clang-format -i --style=file
    ;;
  --check)
    changed=$(git ls-files -z -- '*.h' '*.cpp' '*.inl' |
              xargs -0 -r -n 50 clang-format --style=file --dry-run 2>&1 |
              sed -n 's/^\([^:]*\):[0-9]*:[0-9]*: warning: .*/\1/p' | sort -u || true)
    if [ -n "$changed" ]; then
      echo "$changed"
      echo "format.sh: $(echo "$changed" | wc -l) file(s) differ from .clang-format" >&2
      exit 1
    fi
    ;;
  *)
    echo "usage: tools/format.sh [--check]" >&2
    exit 2
    ;;
esac

#!/bin/sh
# Checks that every C++ file of src/, tests/ and bench/ follows .clang-format; with --fix, formats them.
# CLANG_FORMAT names the program (clang-format 14, Debian 12's; other versions format a little
# differently).
set -eu
cd "$(dirname "$0")/.."
clang_format=${CLANG_FORMAT:-clang-format}
if [ "${1:-}" = "--fix" ]; then
  find src tests bench fuzz \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 |
    xargs -0 "$clang_format" -i
else
  find src tests bench fuzz \( -name '*.h' -o -name '*.hpp' -o -name '*.cpp' -o -name '*.cc' \) -print0 |
    xargs -0 "$clang_format" --dry-run --Werror
fi

#!/usr/bin/env bash
# The manual page as mandoc reads it: its lint has nothing to say. Skipped
# (77) where mandoc is not installed.
#
# Usage: manual_page_lint.sh PAGE
set -u
page=${1:?usage: manual_page_lint.sh PAGE}
if ! command -v mandoc >/dev/null; then
    echo "SKIP: mandoc is not installed (Debian: apt-get install mandoc)"
    exit 77
fi
mandoc -Tlint "$page"

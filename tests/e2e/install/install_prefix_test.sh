#!/usr/bin/env bash
# cmake --install into a temporary prefix, then check what a desktop expects there and run the installed
# game from another working directory.
#   install_prefix_test.sh BUILD_DIR APP_ID SOURCE_DIR
set -euo pipefail
build="$1" id="$2" source="$3"
. "$(dirname "$0")/checks.sh"
tmp="$(mktemp -d "${TMPDIR:-/tmp}/hexlay-install-XXXXXX")"
trap 'rm -rf "$tmp"' EXIT
prefix="$tmp/prefix"

cmake --install "$build" --prefix "$prefix" >/dev/null
check_layout "$prefix" "$id"
check_manual_page "$prefix/share/man/man6/hexlay.6" "$prefix/bin/hexlay" "$source"

mkdir "$tmp/elsewhere"
cd "$tmp/elsewhere"
check_autoplay "$prefix/bin/hexlay" 1-5 "$prefix/share/hexlay/Resources" "$tmp/save"
echo "install_prefix: ok"

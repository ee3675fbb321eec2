# Checks shared by the installation tests; sourced.

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# check_layout PREFIX APP_ID: the files an installed copy must have, validated by the desktop's own tools.
check_layout() {
  local prefix="$1" id="$2"
  [ -x "$prefix/bin/hexlay" ] || fail "no executable $prefix/bin/hexlay"
  [ -f "$prefix/share/hexlay/Resources/Scene/Main.prefab.json" ] || fail "no resources under $prefix/share/hexlay"
  [ -f "$prefix/share/man/man6/hexlay.6" ] || fail "no manual page"

  local desktop="$prefix/share/applications/$id.desktop"
  [ -f "$desktop" ] || fail "no desktop file $desktop"
  desktop-file-validate "$desktop" || fail "desktop-file-validate rejects $desktop"
  grep -qx "Exec=hexlay" "$desktop" || fail "desktop file: Exec is not hexlay"
  grep -qx "Icon=$id" "$desktop" || fail "desktop file: Icon is not $id"
  grep -qE "^Categories=(.*;)?Game;(.*;)?LogicGame;" "$desktop" || fail "desktop file: not in Game;LogicGame;"

  local metainfo="$prefix/share/metainfo/$id.metainfo.xml"
  [ -f "$metainfo" ] || fail "no metadata $metainfo"
  appstreamcli validate --no-net --pedantic "$metainfo" >/dev/null || {
    appstreamcli validate --no-net --pedantic "$metainfo"
    fail "appstreamcli rejects $metainfo"
  }
  grep -q "<id>$id</id>" "$metainfo" || fail "metadata: id is not $id"
  grep -q "<launchable type=\"desktop-id\">$id.desktop</launchable>" "$metainfo" || fail "metadata: no launchable $id.desktop"

  local size icon
  for size in 16 32 48 64 128 256 512; do
    icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
    [ -f "$icon" ] || fail "no icon $icon"
    file -b "$icon" | grep -q "^PNG image data, $size x $size," || fail "$icon is not a $size x $size PNG: $(file -b "$icon")"
  done
  icon="$prefix/share/icons/hicolor/scalable/apps/$id.svg"
  file -b "$icon" | grep -q "SVG" || fail "no scalable icon $icon"
}

# check_manual_page PAGE EXECUTABLE SOURCE_DIR: every option of --help and every automation command the
# script reader knows is documented.
check_manual_page() {
  local page="$1" exe="$2" source="$3" option command
  # The option lines of --help start with two spaces and the option's names ("  -h,--help ...").
  for option in $("$exe" --help | sed -n 's/^  \(-[^ ]*\).*/\1/p' | tr ',' '\n' | sort -u); do
    grep -qF -- "${option//-/\\-}" "$page" || fail "manual page lacks $option"
  done
  for command in $(grep -oE 'command == "[a-z]+"' "$source/game/app/automation_script.cpp" | cut -d'"' -f2); do
    grep -qE "^\.B[IR]? \"?$command( |\"|$)" "$page" || fail "manual page lacks the script command $command"
  done
  if command -v groff >/dev/null; then
    local warnings
    warnings="$(groff -man -ww -z "$page" 2>&1)"
    [ -z "$warnings" ] || fail "manual page: $warnings"
  fi
}

# check_autoplay EXECUTABLE FIRST-LAST RESOURCES SAVE_DIR: the levels clear, read from RESOURCES.
check_autoplay() {
  local exe="$1" range="$2" resources="$3" save="$4"
  local count=$(( ${range#*-} - ${range%-*} + 1 ))
  local out err
  out="$(mktemp)" err="$(mktemp)"
  "$exe" --headless --save-dir "$save" --autoplay "$range" >"$out" 2>"$err" || {
    cat "$out" "$err"
    rm -f "$out" "$err"
    fail "autoplay $range failed"
  }
  grep -qx "autoplay: $count of $count levels cleared" "$out" || { cat "$out"; rm -f "$out" "$err"; fail "autoplay $range"; }
  grep -qxF "Resources: $(realpath "$resources")" "$err" || { cat "$err"; rm -f "$out" "$err"; fail "not run from $resources"; }
  rm -f "$out" "$err"
}

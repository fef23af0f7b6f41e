#!/bin/bash
# Checks the Debian package as a user gets it: lintian finds no error, its files are the install
# layout plus the Debian documents, and the program unpacked into an empty folder (never installed
# system-wide) runs from there, finding its helpers and data relative to itself.
#   check_package.sh BUILD_DIR [PACKAGE.deb]   (without a package, one is built with cpack first)
# Exits 77 (skipped) when the Debian tools are missing.
set -euo pipefail
build=$(cd "$1" && pwd)
deb=${2:-}
for tool in dpkg-deb lintian cpack; do
  command -v "$tool" >/dev/null || { echo "SKIP: $tool is not installed"; exit 77; }
done
work=$(mktemp -d)
trap 'kill "${pid:-}" 2>/dev/null || true; rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

if [ -z "$deb" ]; then
  cpack -G DEB --config "$build/CPackConfig.cmake" -B "$work/dist" >"$work/cpack.log" 2>&1 \
    || { cat "$work/cpack.log"; fail "cpack failed"; }
  deb=$(ls "$work"/dist/veltrano_*.deb)
fi
[[ $(basename "$deb") =~ ^veltrano_[0-9.]+-[0-9]+_[a-z0-9]+\.deb$ ]] || fail "unexpected package name $deb"

echo "== control"
dpkg-deb -f "$deb" | tee "$work/control"
depends=$(sed -n 's/^Depends: //p' "$work/control")
for needed in libphp8.2-embed php8.2-cli libqt6widgets6 libqt6webenginewidgets6 libtidy; do
  [[ $depends == *"$needed"* ]] || fail "Depends lacks $needed"
done
# QScintilla is linked in from third_party/, not taken from the system.
[[ $depends != *qscintilla* ]] || fail "Depends names the system's QScintilla"
grep -q '^Recommends:.*hunspell-en-us | hunspell-dictionary' "$work/control" || fail "no dictionary recommended"
grep -q '^Section: editors$' "$work/control" || fail "wrong section"

echo "== lintian"
lintian --no-tag-display-limit "$deb" 2>/dev/null | tee "$work/lintian" || true
! grep -q '^E:' "$work/lintian" || fail "lintian reports errors"

echo "== licence"
# The program links QScintilla (GPL-3) and is itself GPL-3.0-or-later; the PHP engine helper, which
# links PHP's embed library, is MIT and says so.
copyright=$(dpkg-deb --fsys-tarfile "$deb" | tar -xO ./usr/share/doc/veltrano/copyright)
grep -q '^Files: \*$' <<<"$copyright" || fail "copyright has no Files: * paragraph"
sed -n '/^Files: \*$/,/^$/p' <<<"$copyright" | grep -q '^License: GPL-3+$' || fail "the program is not GPL-3+"
sed -n '/^Files: src\/plugins\/phpengine/,/^$/p' <<<"$copyright" | grep -q '^License: Expat$' \
  || fail "the PHP engine helper's licence is not named"
grep -q 'PHP License 3.01' <<<"$copyright" || fail "PHP's licence is not named"
sed -n '/^Files: install\/emmet\/\*$/,/^$/p' <<<"$copyright" | grep -q '^License: Expat$' \
  || fail "the Emmet library's licence is not named"
[[ $depends == *libqt6qml6* ]] || fail "Depends lacks libqt6qml6 (the Emmet plugin's script engine)"
! grep -qi 'proprietary\|All rights reserved' <<<"$copyright" || fail "copyright still withholds a licence"

echo "== files against the install layout"
cmake --install "$build" --prefix "$work/layout/usr" >/dev/null
root="$work/root"
mkdir "$root"
dpkg-deb -x "$deb" "$root"
(cd "$work/layout" && find . -type f -o -type l | sed 's|^\./||; s|^usr/share/man/\(.*\)\.1$|usr/share/man/\1.1.gz|' | sort) >"$work/expected"
printf '%s\n' usr/share/doc/veltrano/changelog.Debian.gz usr/share/doc/veltrano/copyright >>"$work/expected"
sort -o "$work/expected" "$work/expected"
(cd "$root" && find . -type f -o -type l | sed 's|^\./||' | sort) >"$work/packaged"
diff -u "$work/expected" "$work/packaged" || fail "the package's files differ from the install layout"
for elf in usr/bin/veltrano usr/libexec/veltrano/veltrano-php usr/libexec/veltrano/veltrano-tidy \
    usr/libexec/veltrano/plugins/libveltrano_web.so usr/libexec/veltrano/plugins/libveltrano_sound.so \
    usr/libexec/veltrano/plugins/libveltrano_emmet.so; do
  ! readelf -d "$root/$elf" | grep -q 'R.*PATH' || fail "$elf carries an RPATH"
  ! readelf -S "$root/$elf" | grep -q '\.symtab' || fail "$elf is not stripped"
done
# Every library the programs need must come from a package, not from a link made by hand.
for elf in usr/bin/veltrano usr/libexec/veltrano/veltrano-php usr/libexec/veltrano/veltrano-tidy; do
  for needed in $(readelf -d "$root/$elf" | sed -n 's/.*(NEEDED).*\[\(.*\)\]/\1/p'); do
    dpkg -S "*/$needed" >/dev/null 2>&1 || fail "$elf needs $needed, which no installed package holds"
  done
done

echo "== --version from the unpacked tree"
version=$(env -u DISPLAY QT_QPA_PLATFORM=offscreen "$root/usr/bin/veltrano" --version)
[ "$version" = "veltrano $(sed -n 's/^Version: \([^-]*\)-.*/\1/p' "$work/control")" ] || fail "--version said '$version'"
echo "$version"

if command -v xvfb-run >/dev/null && command -v xprop >/dev/null && command -v xdotool >/dev/null; then
  echo "== opening a file under Xvfb"
  mkdir -p "$work/home" "$work/files"
  printf '<?php echo "hello";\n' >"$work/files/notes.php"
  HOME="$work/home" XDG_CONFIG_HOME="$work/home/.config" XDG_DATA_HOME="$work/home/.local/share" \
    QT_QPA_PLATFORM=xcb xvfb-run -a -s "-screen 0 1280x900x24" bash -c '
      "$1" "$2" & pid=$!
      window=$(timeout 60 xdotool search --sync --name "^notes\.php - " | head -1)
      [ -n "$window" ] || { kill $pid; echo "no window for notes.php" >&2; exit 1; }
      xprop -id "$window" WM_NAME _NET_WM_NAME WM_CLASS
      xprop -id "$window" WM_CLASS | grep -q "\"veltrano\"" || { kill $pid; echo "wrong class" >&2; exit 1; }
      kill $pid; wait $pid 2>/dev/null || true' _ "$root/usr/bin/veltrano" "$work/files/notes.php" \
    || fail "the unpacked program did not open a file"
fi
echo "OK: $deb"

#!/usr/bin/env bash
# Makes the Debian package from a build folder and checks it the way a
# desktop meets it: the metadata validates, the dependencies were worked out
# from the program's libraries and are met here, and the package unpacked
# into a fresh root puts every file where the desktop looks and prints a
# document from the command line with the installed program.
#   scripts/test-package.sh BUILD_DIR
set -euo pipefail
src=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:?usage: test-package.sh BUILD_DIR}" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
fail() {
  echo "package test: $*" >&2
  exit 1
}

rm -f "$build"/vorlen_*.deb
cmake --build "$build" --target package >"$work/cpack.log" 2>&1 || { cat "$work/cpack.log"; fail "cpack failed"; }
debs=("$build"/vorlen_*.deb)
[[ -f ${debs[0]} ]] || fail "no package was made"
deb=${debs[0]}
echo "package test: $(basename "$deb")"

# The dependencies come from dpkg-shlibdeps (versions included), and every
# one is installed here, so the package would install on this system.
depends=$(dpkg-deb -f "$deb" Depends)
for lib in libqt6core6 libqt6gui6 libqt6widgets6 libqt6printsupport6 libstdc++6; do
  [[ $depends == *"$lib (>= "[0-9]* ]] || fail "Depends has no worked-out version of $lib: $depends"
done
IFS=',' read -ra clauses <<<"$depends"
for clause in "${clauses[@]}"; do
  met=false
  IFS='|' read -ra choices <<<"$clause"
  for choice in "${choices[@]}"; do
    read -r name op version <<<"$(sed -E 's/[()]//g' <<<"$choice")"
    installed=$(dpkg-query -W -f='${Status} ${Version}' "$name" 2>/dev/null || true)
    [[ $installed == "install ok installed "* ]] || continue
    if [[ -z ${op:-} ]] || dpkg --compare-versions "${installed##* }" "$op" "$version"; then
      met=true
    fi
  done
  $met || fail "dependency not met on this system: $clause"
done

# Unpacked into a root of its own, as dpkg would install it.
root=$work/root
dpkg-deb -x "$deb" "$root"
share=$root/usr/share
for file in usr/bin/vorlen usr/share/applications/vorlen.desktop \
  usr/share/mime/packages/vorlen.xml usr/share/metainfo/io.github.vorlen.Vorlen.metainfo.xml \
  usr/share/man/man1/vorlen.1.gz usr/share/doc/vorlen/copyright \
  usr/share/doc/vorlen/changelog.Debian.gz usr/share/doc/vorlen/examples/linear-system.vln; do
  [[ -f $root/$file ]] || fail "missing /$file"
done
[[ -x $root/usr/bin/vorlen ]] || fail "/usr/bin/vorlen is not executable"

# Each icon is the size its folder says, for the program and its documents.
for size in 16 22 24 32 48 64 128 256 512; do
  for icon in apps/vorlen.png mimetypes/application-x-vorlen.png; do
    [[ $size == 512 && $icon == mimetypes/* ]] && continue
    path=$share/icons/hicolor/${size}x$size/$icon
    [[ -f $path ]] || fail "missing icon ${path#"$root"}"
    file -b "$path" | grep -q "PNG image data, $size x $size," || fail "${path#"$root"} is not $size x $size"
  done
done

# The metadata as the desktop's own tools read it.
desktop-file-validate "$share/applications/vorlen.desktop" | grep -v ': hint: ' && fail "desktop entry"
if command -v appstreamcli >/dev/null; then
  appstreamcli validate --no-net "$share/metainfo/io.github.vorlen.Vorlen.metainfo.xml" >"$work/as.log" ||
    { cat "$work/as.log"; fail "metainfo does not validate"; }
fi
if command -v appstream-util >/dev/null; then
  appstream-util validate-relax --nonet "$src/packaging/io.github.vorlen.Vorlen.metainfo.xml" >/dev/null ||
    fail "the source metainfo does not validate"
fi
man --warnings -E UTF-8 -l -Tutf8 -Z "$share/man/man1/vorlen.1.gz" 2>"$work/man.log" >/dev/null
[[ ! -s $work/man.log ]] || { cat "$work/man.log"; fail "the manual page has faults"; }

# Registered: ".vln" files and their contents are the document type, and
# the menu entry opens it.
update-mime-database "$share/mime" >"$work/mime.log" 2>&1 || { cat "$work/mime.log"; fail "update-mime-database"; }
grep -qx 'application/x-vorlen:\*\.vln' <(cut -d: -f2,3 "$share/mime/globs2") ||
  fail "*.vln is not registered as application/x-vorlen"
grep -q 'application/x-vorlen' "$share/mime/magic" || fail "no content rule for application/x-vorlen"
grep -qx 'application/x-vorlen:application-x-vorlen' "$share/mime/icons" ||
  fail "the document type names no icon"
update-desktop-database "$share/applications"
grep -qx 'application/x-vorlen=vorlen.desktop;' "$share/applications/mimeinfo.cache" ||
  fail "the menu entry does not open application/x-vorlen"

# The installed program itself: linked to the system's libraries only, with
# no path into the build tree.
readelf -d "$root/usr/bin/vorlen" | grep -qE 'RPATH|RUNPATH' && fail "the program carries a library path"
ldd "$root/usr/bin/vorlen" | grep -q 'not found' && fail "libraries missing: $(ldd "$root/usr/bin/vorlen" | grep 'not found')"

# Printing from the command line with no display and no printer writes a
# PDF beside the document, with every step of the example's reduction.
run() {
  env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM HOME="$work/home" XDG_RUNTIME_DIR="$work/run" \
    XDG_CONFIG_HOME="$work/home/.config" CUPS_SERVER=/nonexistent "$root/usr/bin/vorlen" "$@"
}
mkdir -p "$work/home" "$work/doc" -m 700 "$work/run"
cp "$share/doc/vorlen/examples/linear-system.vln" "$work/doc/"
run -p "$work/doc/linear-system.vln" >"$work/print.log" 2>&1 || { cat "$work/print.log"; fail "vorlen -p failed"; }
pdf=$work/doc/linear-system.pdf
[[ -s $pdf ]] || fail "vorlen -p wrote no PDF"
pages=$(pdfinfo "$pdf" | sed -n 's/^Pages: *//p')
[[ $pages -ge 1 ]] || fail "the PDF has no pages"
text=$(pdftotext "$pdf" -)
for label in R2+3R1 R3-2R1 -1/2R2 R1+1R2 R3-6R2 1/27R3 R1+7/2R3 R2+11/2R3; do
  grep -qF -- "$label" <<<"$text" || fail "the printed tape lacks the step $label"
done
# A document that is not there: a message and exit status 1, no PDF.
status=0
run -p "$work/doc/missing.vln" >/dev/null 2>"$work/missing.log" || status=$?
[[ $status == 1 && -s $work/missing.log && ! -e $work/doc/missing.pdf ]] ||
  fail "vorlen -p on a missing file: status $status"

echo "package test: passed ($(dpkg-deb -c "$deb" | grep -vc '/$') files)"

#!/usr/bin/env bash
# Checks a Debian package of FENKO and TALO as a user gets it: lintian finds no
# error, the files of the desktop are there and valid, and the programs
# unpacked into a fresh folder run from there (without a display) against a
# fresh application directory: their version, the shipped data found and the
# help notebook copied, a memo registered, an entry added to TALO.DAT.
#   check_package.sh DEB WORK     WORK: a scratch folder, made anew
set -euo pipefail
deb=$(realpath "$1")
work=$(realpath -m "$2")
rm -rf "$work"
mkdir -p "$work/home"
root=$work/root
failures=0
fail() {
  echo "FAIL: $*" >&2
  failures=$((failures + 1))
}

# lintian as root says so on every run; its findings go to stdout.
if ! lintian --fail-on error --tag-display-limit 0 "$deb" >"$work/lintian.txt" 2>&1; then
  cat "$work/lintian.txt" >&2
  fail "lintian found errors"
fi

dpkg-deb -x "$deb" "$root"
# Our libraries' private folder, in the architecture's library folder.
libdir=$(cd "$root" && echo usr/lib/*/fenko)
version=$(dpkg-deb -f "$deb" Version)
for file in usr/bin/fenko usr/bin/talo usr/bin/fenko-recorder \
  "$libdir/libformshost.so" "$libdir/libformshost_base.so" "$libdir/libformshost_control_host_qt.so" "$libdir/libpelix.so" \
  "$libdir/libformshost_services.so" "$libdir/libformshost_media.so" "$libdir/libschedule_ics.so" \
  "$libdir/libformshost_default_application.so" \
  usr/share/fenko/FENKOHLP.FKN usr/share/fenko/FENKO.WAV usr/share/fenko/PELIX.HLP \
  usr/share/fenko/pictures/fenko32.png \
  usr/share/applications/fenko.desktop usr/share/applications/talo.desktop \
  usr/share/mime/packages/fenko.xml \
  usr/share/metainfo/org.fenko.Fenko.metainfo.xml usr/share/metainfo/org.fenko.Talo.metainfo.xml \
  usr/share/man/man1/fenko.1.gz usr/share/man/man1/talo.1.gz usr/share/man/man1/fenko-recorder.1.gz \
  usr/share/icons/hicolor/scalable/apps/fenko.svg usr/share/icons/hicolor/scalable/apps/talo.svg \
  usr/share/icons/hicolor/scalable/mimetypes/application-x-fenko-notebook.svg \
  usr/share/doc/fenko/copyright; do
  [[ -f $root/$file ]] || fail "$file is not in the package"
done
for size in 16 24 32 48 64 128 256; do
  for icon in apps/fenko apps/talo mimetypes/application-x-fenko-notebook; do
    [[ -f $root/usr/share/icons/hicolor/${size}x$size/$icon.png ]] || fail "icon $size $icon is not in the package"
  done
done
# Nothing in the package looks for its libraries in the build tree.
for elf in "$root"/usr/bin/* "$root/$libdir"/*.so; do
  runpath=$(readelf -d "$elf" | sed -n 's/.*(RUNPATH).*\[\(.*\)\]/\1/p')
  [[ -z $runpath || $runpath == '$ORIGIN'* ]] || fail "$elf has RUNPATH $runpath"
done
for script in preinst postinst prerm postrm; do
  dpkg-deb --ctrl-tarfile "$deb" | tar -t | grep -qx "./$script" && fail "the package has a $script script"
done
desktop-file-validate "$root"/usr/share/applications/*.desktop || fail "desktop entries"
appstreamcli validate --no-net "$root"/usr/share/metainfo/*.xml >"$work/appstream.txt" 2>&1 ||
  { cat "$work/appstream.txt" >&2; fail "metainfo"; }
# The man pages and the metainfo name the version of the package.
for program in fenko talo fenko-recorder; do
  zcat "$root/usr/share/man/man1/$program.1.gz" | head -1 | grep -qF "\"$program $version\"" ||
    fail "$program(1) is not of version $version"
done
grep -qF "<release version=\"$version\"" "$root"/usr/share/metainfo/org.fenko.Fenko.metainfo.xml ||
  fail "the metainfo has no release $version"
grep -q 'MimeType=application/x-fenko-notebook;' "$root/usr/share/applications/fenko.desktop" ||
  fail "fenko's entry names no notebook type"

# The unpacked programs, as a user without a display runs them.
export FENKO_HOME=$work/home
unset DISPLAY WAYLAND_DISPLAY QT_QPA_PLATFORM
bin=$root/usr/bin
for program in fenko talo fenko-recorder; do
  [[ $("$bin/$program" --version) == "$program $version" ]] || fail "$program --version"
done

cat >"$work/fenko.script" <<'EOF'
clock 2027-01-01 09:00
start
type Form1.Text2 包み
type Form1.Text1 届いた
click Form1.Command3D3
print Form1.Grid1.Text
print Form1.Pelix1.Caption
EOF
(cd "$work" && "$bin/fenko" --script fenko.script) >"$work/fenko.out" 2>&1 || fail "fenko --script ended with $?"
grep -q 'Form1.Grid1.Text = "包み"' "$work/fenko.out" || fail "the memo was not registered"
grep -q 'FENKOHLP' "$work/fenko.out" || fail "the help notebook has no tab"
cmp -s "$root/usr/share/fenko/FENKOHLP.FKN" "$work/home/FENKOHLP.FKN" || fail "the help notebook was not copied"
cmp -s "$root/usr/share/fenko/FENKO.WAV" "$work/home/FENKO.WAV" || fail "the recording template was not copied"
[[ -s $work/home/FENKO.FKN ]] || fail "FENKO.FKN was not written"

cat >"$work/talo.script" <<'EOF'
clock 2026-09-14 09:00
start --calendar current
print TaloFrm.Label1(8).ToolTipText
click TaloFrm.Label1(1)
type Form1.Text1 歯医者
click Form1.Command2
print TaloFrm.List1(1).List(0)
EOF
(cd "$work" && "$bin/talo" --script talo.script) >"$work/talo.out" 2>&1 || fail "talo --script ended with $?"
grep -q '国民の休日' "$work/talo.out" || fail "talo shows no holiday"
grep -q '歯医者' "$work/talo.out" || fail "talo added no entry"
[[ -s $work/home/TALO.DAT ]] || fail "TALO.DAT was not written"

if ((failures)); then
  for out in "$work"/*.out; do
    echo "--- $out" >&2
    cat "$out" >&2
  done
  exit 1
fi
echo "package $deb checked"

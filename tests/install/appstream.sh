#!/bin/sh
# The packaged AppStream data: appstreamcli finds nothing to say of it, at
# its most pedantic and without the network, alone and together with the
# launcher and icons in the package's tree, which holds it to a content
# rating and to a launcher of the package's named by a desktop id, and its
# file's name to its id; and it agrees with the rest of the package: its id
# is cz.minyhra.miny, its release the changelog's, its home page the control
# file's, and its screenshots are the README's pictures of the Linux game,
# with their sizes, under that home page.
# Usage: appstream.sh SOURCE-FOLDER PACKAGE-FOLDER
set -eu

source=$1
. "$(dirname "$0")/common.sh"
use_package "$source" "$2"
need appstreamcli appstream
need python3 python3
unpack_package
root=$MINY_ROOT
id=cz.minyhra.miny
metainfo=$root/usr/share/metainfo/$id.metainfo.xml
[ -f "$metainfo" ] || fail "the package holds no /usr/share/metainfo/$id.metainfo.xml"

# validate ARGUMENT...: appstreamcli validate or validate-tree, which must
# pass and name no issue of any level; validate-tree indents its issues under
# the file's name.
validate() {
    status=0
    appstreamcli "$@" >"$MINY_WORK/validate.log" 2>&1 || status=$?
    if [ "$status" -ne 0 ] || grep -Eq '^[[:space:]]*[EWIP]: ' "$MINY_WORK/validate.log"; then
        show_log "$MINY_WORK/validate.log"
        fail "appstreamcli $1 finds fault (status $status)"
    fi
}
validate validate --no-net --pedantic "$metainfo"
validate validate-tree --no-net --pedantic "$root"

release_date=$(date -u -d "$(dpkg-parsechangelog -l "$source/debian/changelog" -S Date)" +%F)
homepage=$(sed -n 's/^Homepage: //p' "$source/debian/control")
python3 - "$metainfo" "$id" "$MINY_VERSION" "$release_date" "$homepage" "$source/README.md" \
    <<'PYTHON'
import os
import re
import sys
import xml.etree.ElementTree as ET

path, cid, version, date, homepage, readme = sys.argv[1:]
component = ET.parse(path).getroot()
faults = []


def expect(what, found, wanted):
    if found != wanted:
        faults.append("%s is %r, not %r" % (what, found, wanted))


def text(tag):
    return [(e.get("{http://www.w3.org/XML/1998/namespace}lang"), e.text)
            for e in component.findall(tag)]


expect("the id", component.findtext("id"), cid)
expect("the type", component.get("type"), "desktop-application")
expect("the project licence", component.findtext("project_license"), "MIT")
expect("the metadata licence", component.findtext("metadata_license"), "CC0-1.0")
for tag in ("name", "summary"):
    languages = sorted(str(language) for language, _ in text(tag))
    expect("the languages of " + tag, languages, ["None", "cs"])
releases = [(r.get("version"), r.get("date")) for r in component.findall("releases/release")]
expect("the newest release", releases[:1], [(version, date)])
expect("the home page", component.findtext("url[@type='homepage']"), homepage)

# The pictures the README shows of the Linux game, by file name: those
# before its Windows section.
linux_part = open(readme, encoding="utf-8").read().split("\n## Windows\n")[0]
shown = re.findall(r"!\[[^\]]*\]\(docs/([^)]+)\)", linux_part)
images = [image.text for image in component.findall("screenshots/screenshot/image")]
expect("the screenshots' names", [os.path.basename(url) for url in images], shown)
for image in component.findall("screenshots/screenshot/image"):
    name = os.path.basename(image.text)
    picture = os.path.join(os.path.dirname(readme), "docs", name)
    if os.path.isfile(picture):
        with open(picture, "rb") as png:
            header = png.read(24)
        size = (int.from_bytes(header[16:20], "big"), int.from_bytes(header[20:24], "big"))
        expect("the size given for " + name, (int(image.get("width", 0)),
                                              int(image.get("height", 0))), size)
for url in images:
    if not url.startswith(homepage):
        faults.append("the screenshot %s lies outside the home page %s" % (url, homepage))
if len(shown) < 2:
    faults.append("the README shows only %r" % shown)
for fault in faults:
    print("FAIL:", fault, file=sys.stderr)
sys.exit(1 if faults else 0)
PYTHON
echo "PASS: $id.metainfo.xml valid and in step with the package"

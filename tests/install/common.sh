# What the install tests share: failing with a reason, the tools they need,
# a scratch folder and the build folder's install manifest put back as it was.
# Sourced by the test scripts; MINY_BUILD must be set first.

fail() {
    echo "FAIL: $*" >&2
    exit 1
}

# need COMMAND DEBIAN-PACKAGE
need() {
    command -v "$1" >/dev/null 2>&1 || fail "$1 is missing (Debian package $2)"
}

# Every install, cpack's included, rewrites install_manifest.txt in the build
# folder; a test keeps the one a real install left there.
MINY_MANIFEST=$MINY_BUILD/install_manifest.txt
MINY_WORK=$(mktemp -d "${TMPDIR:-/tmp}/miny-install-test-XXXXXX")
if [ -e "$MINY_MANIFEST" ]; then
    cp -p "$MINY_MANIFEST" "$MINY_WORK/kept-manifest"
fi

# Run by the EXIT trap after the test's own clean-up.
restore_build_folder() {
    if [ -e "$MINY_WORK/kept-manifest" ]; then
        cp -p "$MINY_WORK/kept-manifest" "$MINY_MANIFEST"
    else
        rm -f "$MINY_MANIFEST"
    fi
    rm -rf "$MINY_WORK"
}

# show_log FILE: a command's output, on failure.
show_log() {
    sed 's/^/    /' "$1" >&2
}

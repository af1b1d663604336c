#!/bin/sh
# The set-up script against stand-ins for dpkg-query, apt-get and apt-cache:
# its exit status is the status of the work it did, with and without a
# service policy file on the machine, and the policy file it made itself is
# gone afterwards while one that was there before stays.
#   setup_test.sh path/to/scripts/setup
set -u
setup=$1
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
stubs=$work/bin
mkdir "$stubs"

# Every package counts as installed except $STUB_MISSING.
cat >"$stubs/dpkg-query" <<'STUB'
#!/bin/sh
for last; do :; done
[ "$last" = "$STUB_MISSING" ] && exit 1
echo "install ok installed"
STUB
# Records each call and whether the policy file was in place; an install
# fails when told to.
cat >"$stubs/apt-get" <<'STUB'
#!/bin/sh
policy=absent
[ -e "$BORVANE_POLICY_RC" ] && policy=present
echo "apt-get $* (policy $policy)" >>"$STUB_LOG"
case "$1" in install) [ "$STUB_INSTALL_FAILS" = 1 ] && exit 100 ;; esac
exit 0
STUB
cat >"$stubs/apt-cache" <<'STUB'
#!/bin/sh
[ "$2" = "$STUB_UNAVAILABLE" ] && exit 100
exit 0
STUB
# Run as root, so that no sudo is asked for.
printf '#!/bin/sh\necho 0\n' >"$stubs/id"
chmod 755 "$stubs"/*

failures=0
fail() { echo "FAIL [$case]: $*"; failures=$((failures + 1)); }

# run_case name policy-before missing unavailable install-fails expected-status
run_case() {
    case=$1
    policy=$work/$case/policy-rc.d
    log=$work/$case/apt.log
    mkdir -p "$work/$case"
    : >"$log"
    [ "$2" = existing ] && printf '#!/bin/sh\nexit 0\n# the machine'"'"'s own\n' >"$policy"
    PATH="$stubs:/usr/bin:/bin" BORVANE_POLICY_RC=$policy STUB_LOG=$log \
        STUB_MISSING=$3 STUB_UNAVAILABLE=$4 STUB_INSTALL_FAILS=$5 \
        sh "$setup" >"$work/$case/out" 2>&1
    status=$?
    if [ "$6" = 0 ] && [ "$status" -ne 0 ]; then fail "exit status $status, expected 0"; fi
    if [ "$6" != 0 ] && [ "$status" -eq 0 ]; then fail "exit status 0, expected a failure"; fi
    if [ "$2" = existing ]; then
        grep -q "the machine's own" "$policy" 2>/dev/null || fail "the machine's policy file was removed or changed"
    elif [ -e "$policy" ]; then
        fail "the policy file made by the set-up is still there"
    fi
    if [ -n "$3" ] && [ "$4" != "$3" ]; then
        grep -q "install .*$3 (policy present)" "$log" || fail "no install of $3 while services were held back"
    fi
    if [ -z "$3" ] && [ -s "$log" ]; then fail "apt-get called with nothing missing"; fi
    if [ -n "$4" ]; then
        grep -q "$4" "$work/$case/out" || fail "the message does not name the package $4"
        grep -q "install" "$log" && fail "installed although a package cannot be found"
    fi
    [ "$failures" -eq 0 ] || cat "$work/$case/out"
}

#        name                     policy    missing  unavailable  fails  status
run_case nothing-missing          none      ""       ""           0      0
run_case installs                 none      hugo     ""           0      0
run_case installs-beside-policy   existing  hugo     ""           0      0
run_case install-fails            none      hugo     ""           1      1
run_case install-fails-policy     existing  hugo     ""           1      1
run_case package-not-found        none      hugo     hugo         0      1
run_case not-found-beside-policy  existing  hugo     hugo         0      1

[ "$failures" -eq 0 ] && echo "setup script: all cases passed"
[ "$failures" -eq 0 ]

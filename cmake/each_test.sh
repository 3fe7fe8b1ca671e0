#!/bin/sh
# Runs each test of a GoogleTest program in a process of its own: the
# program's arguments (a filter among them) choose the tests. On Wayland a
# test's Qt application is left to the end of its process (Qt's Wayland client
# can hang when one is destroyed, formshost/forms_qt/src/application_end.h),
# so no two tests share a process there. Exits with the last failing test's
# status, 0 when every test passed, 1 when the program lists none.
set -u
list=$("$@" --gtest_list_tests) || exit $?
tests=$(printf '%s\n' "$list" | awk '/^[^ ]/ { suite = $1; next } /^  [^ ]/ { print suite $1 }')
[ -n "$tests" ] || { echo "no tests listed by $1"; exit 1; }
rc=0
for t in $tests; do
  "$@" --gtest_filter="$t" || rc=$?
done
exit $rc

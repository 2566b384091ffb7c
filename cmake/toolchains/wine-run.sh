#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program built with MinGW-w64 under Wine, with Wine's own
# diagnostics silenced, so that what the program writes is all that
# appears. The programs carry their runtime (see x86_64-w64-mingw32.cmake),
# so no search path for DLLs is set.
export WINEDEBUG=${WINEDEBUG:--all}
# A new Wine prefix would otherwise offer to install .NET and a browser engine.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}

# Debian's 64-bit Wine has no preloader to keep free the addresses that
# Windows fixes. Its loader sits at 0x7d000000, and with address-space
# layout randomisation the kernel starts the loader's heap anywhere in the
# gigabyte after it. About one start in ten thousand, the heap covers
# 0x7ffe0000, where Wine then fails to map the page that Windows keeps
# there: the program ends with status 1 before it has begun, and only
# Wine's error messages, when on, say why ("failed to map the shared user
# data"). Without randomisation the heap starts right after the loader,
# 48 MiB below that page. Where the system forbids turning randomisation
# off, Wine starts as it is.
fixed_layout=
if setarch -R true 2>/dev/null; then
  fixed_layout="setarch -R"
fi

# A test program that lists its tests, for CTest: CMake shows only the
# status and standard output of a listing that fails, which says nothing
# when Wine could not start the program or its process died. Here the
# listing's end is looked at, and when it failed or listed nothing, what
# Wine's server and loader said of the process is shown with it, from a
# second listing with their messages on, whose list is then taken (the
# first failure stays in the log).
for argument in "$@"; do
  [ "$argument" = --gtest_list_tests ] || continue
  listing=$(mktemp -d) || exit 1
  trap 'rm -rf "$listing"' EXIT
  $fixed_layout wine "$@" >"$listing/out" 2>"$listing/err"
  status=$?
  if [ "$status" -eq 0 ] && [ -s "$listing/out" ]; then
    cat "$listing/err" >&2
    cat "$listing/out"
    exit 0
  fi
  if [ "$status" -gt 128 ]; then
    ended="was killed by signal $((status - 128))"
  else
    ended="ended with status $status"
  fi
  {
    echo "wine-run.sh: listing the tests of $1 under Wine failed: it $ended," \
      "after $(wc -c <"$listing/out") bytes of output; its standard error:"
    cat "$listing/err"
    echo "wine-run.sh: listed again, with Wine's messages on the process (WINEDEBUG=+process,err+all):"
  } >&2
  WINEDEBUG=+process,err+all $fixed_layout wine "$@" >"$listing/out" 2>"$listing/err"
  status=$?
  cat "$listing/err" >&2
  echo "wine-run.sh: the second listing ended with status $status" >&2
  cat "$listing/out"
  exit "$status"
done
exec $fixed_layout wine "$@"

#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program built with MinGW-w64 under Wine, with the MinGW
# runtime DLLs on its search path and Wine's own diagnostics silenced, so
# that what the program writes is all that appears.
WINEPATH="$(dirname "$(x86_64-w64-mingw32-g++-posix -print-libgcc-file-name)");/usr/x86_64-w64-mingw32/lib${WINEPATH:+;$WINEPATH}"
export WINEPATH
export WINEDEBUG=${WINEDEBUG:--all}
# A new Wine prefix would otherwise offer to install .NET and a browser engine.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"

#!/bin/sh
# SPDX-License-Identifier: MIT
# Runs a Windows program built with MinGW-w64 under Wine, with Wine's own
# diagnostics silenced, so that what the program writes is all that
# appears. The programs carry their runtime (see x86_64-w64-mingw32.cmake),
# so no search path for DLLs is set.
export WINEDEBUG=${WINEDEBUG:--all}
# A new Wine prefix would otherwise offer to install .NET and a browser engine.
export WINEDLLOVERRIDES=${WINEDLLOVERRIDES:-mscoree,mshtml=}
exec wine "$@"

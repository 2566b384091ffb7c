# SPDX-License-Identifier: MIT
# The shared library's ABI against the baselines in .ci/abi/ of its major
# version: a program linked against a 1.x release runs with every later
# 1.x library, including the calls that the header's inline code makes to
# private entry points. abidiff compares the functions and variables that
# the ELF library exports, by their symbols, and the types reachable from
# them; the step fails if one of them is removed or changed, or if anything
# else but an addition differs, and lists the added ones.
#
#   bash .ci/steps/abi.sh                   # the check
#   bash .ci/steps/abi.sh baseline COMMIT   # writes .ci/abi/liblexiweft-VERSION.abi
#
# The second form builds COMMIT (a release tag) in a worktree exactly as the
# check builds the current tree, and writes its baseline, named with the
# version in its header; docs/contributing.md says when.
set -euo pipefail
source .ci/lib.sh
need_packages abigail-tools

# abi_library TREE BUILD
#
# Builds the shared library of the source tree at TREE alone in BUILD, with
# g++ and debug information, and prints its path. The debug information
# names files relative to TREE, so that a baseline says nothing of where it
# was made and reports show the tree's own paths.
abi_library() {
  local tree build
  tree=$(realpath "$1")
  build=$2
  cmake -S "$tree" -B "$build" -DCMAKE_CXX_COMPILER=g++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_CXX_FLAGS="-ffile-prefix-map=$tree/=" -DBUILD_SHARED_LIBS=ON \
    -DLEXIWEFT_BUILD_DEMO=OFF -DLEXIWEFT_BUILD_TESTS=OFF -DLEXIWEFT_BUILD_BENCHMARKS=OFF \
    -DLEXIWEFT_INSTALL=OFF >&2
  cmake --build "$build" -j "$(nproc)" --target lexiweft >&2
  realpath "$build/string/liblexiweft.so"
}

# header_version TREE [PART]
#
# The version that the public header of the tree at TREE declares,
# MAJOR.MINOR.PATCH, or PART of it (MAJOR, MINOR or PATCH) alone.
header_version() {
  local header=$1/string/include/lexiweft/string.hpp part
  local parts=()
  for part in ${2:-MAJOR MINOR PATCH}; do
    parts+=("$(sed -n "s/^#define LEXIWEFT_VERSION_$part \([0-9]*\)$/\1/p" "$header")")
  done
  (IFS=.; echo "${parts[*]}")
}

if [[ ${1-} == baseline ]]; then
  commit=${2:?usage: bash .ci/steps/abi.sh baseline COMMIT}
  tree="build-abi-baseline/tree"
  rm -rf build-abi-baseline
  git worktree prune
  git worktree add --detach "$tree" "$commit"
  version=$(header_version "$tree")
  # 1.1.0's header declared no version: its tag names it.
  [[ $version == .. ]] && version=${commit#v}
  library=$(abi_library "$tree" build-abi-baseline/build)
  baseline=.ci/abi/liblexiweft-$version.abi
  mkdir -p .ci/abi
  abidw --no-corpus-path --no-comp-dir-path --no-show-locs "$library" |
    sed "1a\\  <!-- SPDX-License-Identifier: MIT -->\\
  <!-- liblexiweft $version ($(git rev-parse --short "$commit^{commit}")): bash .ci/steps/abi.sh baseline $commit -->" >"$baseline"
  git worktree remove --force "$tree"
  echo "wrote $baseline"
  exit 0
fi

major=$(header_version . MAJOR)
shopt -s nullglob
baselines=(.ci/abi/liblexiweft-"$major".*.abi)
if ((${#baselines[@]} == 0)); then
  echo "no ABI baseline of major version $major in .ci/abi/" >&2
  exit 1
fi
library=$(abi_library . build-abi)
# Only what this step says decides: no suppression file that a later
# libabigail may install, and no comparison of symbols alone if the debug
# information went missing. Types that no exported function or variable
# reaches are left out, as abidiff leaves them by default: no program can
# depend on their layout.
abidiff=(--no-default-suppression --fail-no-debug-info)
failed=0
for baseline in "${baselines[@]}"; do
  echo "-- $baseline against this tree ($(header_version .))"
  status=0
  abidiff "${abidiff[@]}" "$baseline" "$library" || status=$?
  # abidiff's status is a set of bits: 1 an error, 2 a usage error, 4 a
  # difference, 8 an incompatible one (an exported symbol removed). A
  # difference that is not incompatible may still be a changed function or
  # type, so it passes only if nothing is left once additions are set aside.
  if ((status & 3)); then
    echo "abidiff could not compare $baseline (status $status)" >&2
    failed=1
  elif ((status & 8)); then
    echo "an exported function or variable of $baseline is gone" >&2
    failed=1
  elif ((status & 4)); then
    if ! abidiff "${abidiff[@]}" --no-added-syms "$baseline" "$library" >/dev/null; then
      echo "the ABI differs from $baseline other than by additions" >&2
      failed=1
    else
      echo "compatible: only additions"
    fi
  fi
done

# abidiff sees the types and symbols; what a program built against 1.1.0
# does with them it cannot see. 1.1's inline moves left its own moved-from
# buffer in a string, which the library must read as "" and never release:
# a program built against 1.1.0's header (kept in .ci/abi/1.1.0/) is linked
# with this library and run.
legacy=.ci/abi/1.1.0
library_directory=$(dirname "$library")
echo "-- a program built against 1.1.0's header, with this tree's library"
if ! g++ -std=c++17 -Wall -Wextra -Wpedantic -Werror -I"$legacy/include" "$legacy/program.cpp" \
  -L"$library_directory" -llexiweft -Wl,-rpath,"$library_directory" -o build-abi/program-1.1.0 ||
  ! build-abi/program-1.1.0; then
  echo "a program built against 1.1.0 does not work with this library" >&2
  failed=1
fi
exit "$failed"

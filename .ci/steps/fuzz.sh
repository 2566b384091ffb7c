# SPDX-License-Identifier: MIT
# 60 seconds of differential fuzzing from the committed seed corpus.
set -euo pipefail
source .ci/lib.sh
# The fuzzer runtime is a package of its own that a fresh machine may lack.
need_packages clang libclang-rt-14-dev
cmake -S . -B build-fuzz -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DLEXIWEFT_BUILD_FUZZERS=ON -DLEXIWEFT_BUILD_TESTS=OFF -DLEXIWEFT_BUILD_DEMO=OFF \
  -DLEXIWEFT_BUILD_BENCHMARKS=OFF -DLEXIWEFT_WERROR=ON
cmake --build build-fuzz -j "$(nproc)"
fuzz_work=$(mktemp -d)
cp fuzz/corpus/* "$fuzz_work/"
if ! build-fuzz/fuzz/lexiweft-fuzz -max_total_time=60 -max_len=1024 -timeout=10 \
  -print_final_stats=1 -artifact_prefix="$fuzz_work/" "$fuzz_work" >"$fuzz_work/log" 2>&1; then
  tail -n 80 "$fuzz_work/log"
  echo "the fuzzer found a fault; the input that shows it is in $fuzz_work" >&2
  exit 1
fi
grep -E '^#[0-9]+.*DONE|^stat::number_of_executed_units' "$fuzz_work/log"

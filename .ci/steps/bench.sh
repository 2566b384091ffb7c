# SPDX-License-Identifier: MIT
# The benchmarks build with the peers and without them, every benchmark
# runs, and report.py and plot.py read what they write. The times mean
# nothing on a CI machine, so missed goals do not fail this step; a report
# that does not come to its verdict does.
set -euo pipefail
source .ci/lib.sh
need_packages libbenchmark-dev libabsl-dev libboost-dev python3

cmake -S . -B build-bench -DCMAKE_BUILD_TYPE=Release -DLEXIWEFT_WERROR=ON \
  -DLEXIWEFT_BUILD_TESTS=OFF -DLEXIWEFT_BUILD_DEMO=OFF
cmake --build build-bench -j "$(nproc)" --target lexiweft-bench
build-bench/bench/lexiweft-bench --benchmark_list_tests >build-bench/benchmarks.txt
for peer in /absl/ /boost/ /limit/; do
  if ! grep -q "$peer" build-bench/benchmarks.txt; then
    echo "no benchmark with the side $peer" >&2
    exit 1
  fi
done
build-bench/bench/lexiweft-bench --benchmark_min_time=0.0001 --benchmark_repetitions=2 \
  --benchmark_enable_random_interleaving=true --benchmark_format=json >build-bench/bench.json
python3 bench/report.py build-bench/bench.json >build-bench/report.md || true
if ! grep -qx -e 'All goals met.' -e 'Goals missed:' build-bench/report.md; then
  cat build-bench/report.md
  echo "report.py came to no verdict" >&2
  exit 1
fi
python3 bench/plot.py build-bench/bench.json -o build-bench/bench.svg
grep -q '</svg>' build-bench/bench.svg

# Without abseil and Boost the benchmark compares with the standard library.
cmake -S . -B build-bench-std -DCMAKE_BUILD_TYPE=Release -DLEXIWEFT_WERROR=ON \
  -DLEXIWEFT_BUILD_TESTS=OFF -DLEXIWEFT_BUILD_DEMO=OFF \
  -DCMAKE_DISABLE_FIND_PACKAGE_absl=ON -DCMAKE_DISABLE_FIND_PACKAGE_Boost=ON
cmake --build build-bench-std -j "$(nproc)" --target lexiweft-bench
build-bench-std/bench/lexiweft-bench --benchmark_list_tests >build-bench-std/benchmarks.txt
if grep -q -e /absl/ -e /boost/ build-bench-std/benchmarks.txt; then
  echo "the build without abseil and Boost still compares with them" >&2
  exit 1
fi
build-bench-std/bench/lexiweft-bench --benchmark_filter='/(lexiweft|std)/64$' \
  --benchmark_min_time=0.0001 >/dev/null

// SPDX-License-Identifier: MIT
// The benchmark runner. It runs as a user's program would: no environment
// settings, no restart. The versions of everything compared are written
// into the benchmark context, where report.py finds them.

#include <benchmark/benchmark.h>

#include "versions.hpp"

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  for (const auto& [name, version] : bench::versions()) {
    benchmark::AddCustomContext(name, version);
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

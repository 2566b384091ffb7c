// SPDX-License-Identifier: MIT
// The benchmark runner.
//
// On x86-64, glibc copies blocks of a few KiB and up with `rep movsb`,
// which some processors run many times slower when the destination lies
// just past the source modulo the page size. Consecutive heap blocks of
// the sizes measured here often lie exactly so, which would make one
// side's copies slow or fast by the accident of where its buffers landed.
// The runner therefore restarts itself once with glibc told to copy with
// vector instructions at every size, for both sides alike.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <string>

#if defined(__GLIBC__) && defined(__x86_64__)
#include <unistd.h>
#endif

namespace {

constexpr const char* copy_tunable = "glibc.cpu.x86_rep_movsb_threshold=1073741824";

void copy_without_rep_movsb(char** argv) {
#if defined(__GLIBC__) && defined(__x86_64__)
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  if (tunables != nullptr && std::strstr(tunables, "x86_rep_movsb_threshold") != nullptr) {
    return;
  }
  std::string value = tunables == nullptr ? "" : std::string(tunables) + ":";
  value += copy_tunable;
  if (setenv("GLIBC_TUNABLES", value.c_str(), 1) == 0) {
    execv("/proc/self/exe", argv);
  }
  // Without the restart the benchmarks still run, with the system's copy.
#else
  static_cast<void>(argv);
#endif
}

}  // namespace

int main(int argc, char** argv) {
  copy_without_rep_movsb(argv);
  const char* tunables = std::getenv("GLIBC_TUNABLES");
  benchmark::AddCustomContext("GLIBC_TUNABLES", tunables == nullptr ? "" : tunables);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
    return 1;
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}

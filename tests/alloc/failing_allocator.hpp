// SPDX-License-Identifier: MIT
// Replaces the global operator new and delete of this test program with a
// counting allocator that can be told to fail: while armed, it counts every
// allocation, makes the k-th one throw std::bad_alloc, and keeps track of
// the blocks it handed out, so a test can see what an operation left behind.

#ifndef LEXIWEFT_TESTS_ALLOC_FAILING_ALLOCATOR_HPP
#define LEXIWEFT_TESTS_ALLOC_FAILING_ALLOCATOR_HPP

#include <gtest/gtest.h>

#include <cstddef>
#include <new>
#include <string>

namespace failing_allocator {

struct tally {
  int allocations = 0;            // attempts while armed, the failed one included
  std::size_t bytes = 0;          // bytes asked for by the allocations that succeeded
  bool failed = false;            // the injected failure happened
  std::size_t refused_bytes = 0;  // bytes asked for by the allocation made to fail
  int live = 0;                   // blocks allocated while armed, not yet released
  int foreign_releases = 0;       // blocks released while armed that were made before
};

// Arms the allocator for its lifetime: allocation number `fail_at` (from 1)
// throws; 0 fails none. GoogleTest allocates too, so a test keeps its
// assertions outside the armed span.
class armed {
 public:
  explicit armed(int fail_at);
  armed(const armed&) = delete;
  armed& operator=(const armed&) = delete;
  armed(armed&&) = delete;
  armed& operator=(armed&&) = delete;
  ~armed();

  // Ends the armed span early and says what happened in it.
  tally disarm();

 private:
  bool active_ = true;
};

// How an operation ended that ran with one allocation made to fail.
struct failed_run {
  bool threw_bad_alloc = false;
  tally counts;
};

// Runs `operation` with allocation number `fail_at` (from 1) failing, and
// catches the std::bad_alloc it lets through.
template <class Operation>
failed_run run_failing_at(int fail_at, Operation&& operation) {
  failed_run run;
  armed span(fail_at);
  try {
    operation();
  } catch (const std::bad_alloc&) {
    run.threw_bad_alloc = true;
  }
  run.counts = span.disarm();
  return run;
}

// Fails each allocation of an operation in turn: calls `attempt(k)` for
// k = 1, 2, ..., where `attempt` runs the operation with allocation k
// failing, checks what it left, and returns whether the failure happened.
// Stops once an attempt ran to its end, a check has failed, or `most`
// allocations were tried, which is a failure of its own. Returns the number
// of allocation points that failed.
template <class Attempt>
int fail_each_allocation_in_turn(int most, Attempt&& attempt) {
  const bool failed_before = ::testing::Test::HasFailure();
  for (int k = 1;; ++k) {
    SCOPED_TRACE("allocation " + std::to_string(k) + " fails");
    if (!attempt(k)) {
      return k - 1;
    }
    if (::testing::Test::HasFailure() != failed_before) {
      return k;
    }
    if (k == most) {
      ADD_FAILURE() << "still failing after " << most << " allocations";
      return k;
    }
  }
}

}  // namespace failing_allocator

#endif  // LEXIWEFT_TESTS_ALLOC_FAILING_ALLOCATOR_HPP

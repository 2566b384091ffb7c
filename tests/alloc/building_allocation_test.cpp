// SPDX-License-Identifier: MIT
// concat, join and string_builder under the failing allocator: every
// allocation each of them makes fails in turn, leaving the builder and the
// operands as they were and nothing allocated behind; concat and join make
// exactly one allocation, and a builder's room grows geometrically.

#include <gtest/gtest.h>

#include <lexiweft/string.hpp>

#include <functional>
#include <list>
#include <new>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "failing_allocator.hpp"

namespace {

using lexiweft::string;
using lexiweft::string_builder;

// What one attempt works on: a builder in some state, a string operand and
// strings to join.
struct operands {
  string_builder b;
  string s{"Hello"};
  std::vector<string> items{"a", "b", "c"};
};

// One row of the failure test: prepare brings fresh operands into the wanted state before the
// allocator is armed, so its allocations neither count nor fail. Only what run does can be hit by
// the injected failure.
struct operation {
  const char* name;
  std::function<void(operands&)> prepare;  // not armed
  std::function<void(operands&)> run;      // armed
};

// For rows that start from a default-constructed builder or don't use the builder.
void nothing(operands& /*o*/) {}

// Room of 16 bytes, exactly full.
void full_builder(operands& o) {
  // The 16 letters a to p use up the reserved bytes, so appending one more byte has to allocate.
  o.b.reserve(16);
  o.b += "abcdefghijklmnop";
}

// "abc" in room to spare.
void roomy_builder(operands& o) {
  // 3 of 100 bytes are used, so an append of up to 97 more needs no allocation.
  o.b.reserve(100);
  o.b += "abc";
}

// The table is a function-local static, built on the first call. That call comes from the test's
// loop header, before anything is armed, so blocks taken by the std::function members stay out of
// the tallies.
const std::vector<operation>& operations() {
  static const std::vector<operation> table = {
      {"append a text to an empty builder", nothing,
       [](operands& o) { o.b.append("Hello World."); }},
      {"append a character to full room", full_builder, [](operands& o) { o.b += 'q'; }},
      {"append a text to full room", full_builder, [](operands& o) { o.b += "qr"; }},
      {"append a string to full room", full_builder, [](operands& o) { o.b += o.s; }},
      {"append a view to full room", full_builder,
       [](operands& o) { o.b += std::string_view("qr\0s", 4); }},
      {"append its own result to full room", full_builder, [](operands& o) { o.b += o.b.str(); }},
      {"append into room to spare", roomy_builder, [](operands& o) { o.b += o.s; }},
      {"reserve more", roomy_builder, [](operands& o) { o.b.reserve(1000); }},
      {"copy", full_builder, [](operands& o) { const string_builder copy(o.b); }},
      {"copy assignment", full_builder,
       [](operands& o) {
         // The target holds 'x' first, so the assignment has to replace contents. It is local to
         // the lambda, so unwinding destroys it before the live blocks are counted.
         string_builder other;
         other += 'x';
         other = o.b;
       }},
      {"str() of an lvalue", roomy_builder, [](operands& o) { const string r = o.b.str(); }},
      {"str() of an rvalue with room to spare", roomy_builder,
       [](operands& o) { const string r = std::move(o.b).str(); }},
      {"str() of an empty rvalue", nothing,
       [](operands& o) { const string r = std::move(o.b).str(); }},
      {"concat", roomy_builder,
       [](operands& o) {
         // Mixes the five kinds of part; o.s(3) is the tail "lo", so the result is "Hello and
         // xyzlo".
         const string r = lexiweft::concat(o.s, " and ", 'x', std::string_view("yz"), o.s(3));
       }},
      {"concat of nothing", nothing, [](operands&) { const string r = lexiweft::concat(); }},
      {"concat of strings, texts and characters", nothing,
       [](operands& o) { const string r = lexiweft::concat(o.s, ", ", 'w', nullptr, o.s(3)); }},
      {"join", roomy_builder,
       [](operands& o) {
         // A null item counts as an empty text but still gets its separators: "aHelloHelloc".
         const char* const items[] = {"a", nullptr, "c"};
         const string r = lexiweft::join(items, o.s);
       }},
      {"join of strings", nothing,
       [](operands& o) { const string r = lexiweft::join(o.items, ", "); }},
      {"join of strings with one as the separator", nothing,
       [](operands& o) {
         const string r = lexiweft::join(o.items.begin(), o.items.end(), o.items[1]);
       }},
  };
  return table;
}

// Each operation is repeated with allocation 1, 2, ... failing until one attempt finishes without
// an exception. An operation with a single allocation throws at k = 1 and completes at k = 2.
TEST(BuildingAllocationFailure, EveryAllocationPointLeavesEverythingAsItWas) {
  for (const operation& op : operations()) {
    SCOPED_TRACE(op.name);
    failing_allocator::fail_each_allocation_in_turn(100, [&](int k) {
      // Built anew for each k, since an attempt that completes may have changed or emptied the
      // builder.
      operands o;
      op.prepare(o);
      // The snapshots are std::string copies taken before arming, so they neither count as
      // allocations nor share a buffer with the operands.
      const std::string b_before(o.b.str().view());
      const std::string s_before(o.s.view());
      // Comparing the pointer as well as the text catches an operand that was given a new buffer
      // with equal contents.
      const char* const s_buffer = o.s();

      // The span is already disarmed when this returns, so the assertions below can allocate
      // freely.
      const auto [threw, tally] = failing_allocator::run_failing_at(k, [&] { op.run(o); });
      // No exception should mean that the operation made fewer than k allocations. If the tally
      // says one failed all the same, the operation caught the std::bad_alloc itself.
      if (!threw) {
        EXPECT_FALSE(tally.failed) << "the failed allocation was swallowed";
        return false;
      }
      EXPECT_TRUE(tally.failed);
      EXPECT_EQ(std::string(o.b.str().view()), b_before);
      EXPECT_EQ(o.b.len(), static_cast<int>(b_before.size()));
      EXPECT_EQ(std::string(o.s.view()), s_before);
      EXPECT_EQ(o.s(), s_buffer) << "the operand's buffer was replaced";
      // The operation threw, so its partial results are gone and whatever is still live has
      // leaked.
      EXPECT_EQ(tally.live, 0) << "blocks leaked";
      // A builder that released its old buffer before getting the new one would show up here,
      // because that buffer dates from before arming.
      EXPECT_EQ(tally.foreign_releases, 0) << "released a block it did not make";
      return true;
    });
  }
}

// The allocations made by `run`, once `prepare` has run unarmed.
int allocations_of(const std::function<void(operands&)>& prepare,
                   const std::function<void(operands&)>& run) {
  // The operands are built and prepared before arming, so only run is counted. Releases don't
  // lower the count, so results destroyed inside run still show.
  operands o;
  prepare(o);
  failing_allocator::armed armed(0);
  run(o);
  return armed.disarm().allocations;
}

TEST(BuildingAllocationCount, EachResultIsOneAllocation) {
  // Both containers are filled here and captured by reference, so the rows measure join alone.
  std::vector<string> thousand;
  for (int i = 0; i < 1000; ++i) {
    thousand.emplace_back("piece");
  }
  const std::list<std::string> listed(3, "listed");
  struct row {
    const char* name;
    std::function<void(operands&)> prepare;
    std::function<void(operands&)> run;
    int allocations;
  };
  const std::vector<row> rows = {
      {"concat of five parts", nothing,
       [](operands& o) {
         // The std::string is made while armed, but one character fits the in-place buffer of the
         // usual standard libraries, so the count stays at one.
         const string r =
             lexiweft::concat(o.s, ", ", 'w', std::string_view("orld"), std::string("!"));
       },
       1},
      {"concat of nothing", nothing, [](operands&) { const string r = lexiweft::concat(); }, 1},
      {"concat of strings, texts and characters", nothing,
       [](operands& o) { const string r = lexiweft::concat(o.s, ", ", 'w', nullptr, o.s(3)); }, 1},
      {"concat of a list of 20 texts", nothing,
       [](operands&) {
         const string r = lexiweft::concat({"a", "b", "c", "d", "e", "f", "g", "h", "i", "j",
                                            "k", "l", "m", "n", "o", "p", "q", "r", "s", "t"});
       },
       1},
      {"concat of empty parts", nothing,
       [](operands&) {
         // None of the five parts adds a byte, yet the empty result still takes one allocation.
         const string r = lexiweft::concat("", '\0', nullptr, std::string_view(), std::string());
       },
       1},
      {"join of 1000 strings", nothing,
       [&](operands&) { const string r = lexiweft::join(thousand, ':'); }, 1},
      {"join of a list", nothing, [&](operands&) { const string r = lexiweft::join(listed, "--"); },
       1},
      {"join of nothing", nothing,
       [](operands&) { const string r = lexiweft::join(std::vector<const char*>(), ","); }, 1},
      {"str() of a full rvalue", full_builder,
       [](operands& o) { const string r = std::move(o.b).str(); }, 0},
      {"reserve, append exactly that and take the result", nothing,
       [](operands& o) {
         // 3 + 4 + 1 bytes fill the 8 reserved, so neither the appends nor taking the result
         // allocates again.
         o.b.reserve(8);
         o.b.append("Hel").append(std::string_view("lo, ")).append(' ');
         const string r = std::move(o.b).str();
       },
       1},
      {"str() of an lvalue", full_builder, [](operands& o) { const string r = o.b.str(); }, 1},
      {"append within room", roomy_builder,
       [](operands& o) { o.b.append(o.s).append('x').append("yz").append(std::string_view("!")); },
       0},
      {"clear and append within the kept room", full_builder,
       [](operands& o) {
         // clear() has to keep the 16 bytes of room, which the 16 new characters fill exactly.
         o.b.clear();
         o.b += "0123456789abcdef";
       },
       0},
      {"reserve the room it has, or less", full_builder,
       [](operands& o) {
         // None of these asks for more than the 16 bytes already there.
         o.b.reserve(16);
         o.b.reserve(3);
         o.b.reserve(0);
       },
       0},
  };
  for (const row& r : rows) {
    SCOPED_TRACE(r.name);
    EXPECT_EQ(allocations_of(r.prepare, r.run), r.allocations);
  }
}

// 16384 appends of 16 bytes are 256 KiB: room that doubles grows 15 times
// from 16 bytes; room that grew by a constant would take thousands.
TEST(BuildingAllocationCount, RoomGrowsGeometrically) {
  // A first room of 16 bytes and 14 doublings reach 16 * 2^14 = 262144 bytes, 15 allocations in
  // all. The check is an upper bound, so faster growth passes too.
  const int allocations = allocations_of(nothing, [](operands& o) {
    for (int i = 0; i < 16384; ++i) {
      o.b += "0123456789abcdef";
    }
  });
  EXPECT_LE(allocations, 15);
}

}  // namespace

// SPDX-License-Identifier: MIT
// The host of the linking test. It loads the plugin and walks scenarios of
// steps on strings, each step taken by either module in every combination,
// so that strings made, moved from, assigned, appended and destroyed in one
// module are used in the other, and split's arrays are made in one and
// released in the other. After every step both modules must read every
// live string as the expected contents.

#include <gtest/gtest.h>

#include <lexiweft/string.hpp>

#include <array>
#include <cstddef>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include "loaded_module.hpp"
#include "reference_model.hpp"
#include "string_operations.hpp"

namespace {

using lexiweft::string;
using linking::string_operations;

const string_operations& plugin() {
  static const linking::loaded_module module(LEXIWEFT_LINKING_PLUGIN);
  static const string_operations& table =
      *reinterpret_cast<linking::plugin_entry_function>(module.function(linking::plugin_entry))();
  return table;
}

const string_operations& host() { return linking::this_module_operations(); }

enum class action {
  make,
  make_empty,
  move_construct,
  destroy,
  copy_assign,
  move_assign,
  assign_text,
  append,
  split,
  take_piece,
  release_array,
};

// One step of a scenario. `to` is the slot that the step makes, changes or
// destroys; `from` the slot it reads, moves or splits, or for take_piece
// the element of the split array that it moves out.
struct step {
  action what;
  int to;
  int from;
  const char* text;
};

step make(int to, const char* text) { return {action::make, to, -1, text}; }
step make_empty(int to) { return {action::make_empty, to, -1, nullptr}; }
step move_construct(int to, int from) { return {action::move_construct, to, from, nullptr}; }
step destroy(int to) { return {action::destroy, to, -1, nullptr}; }
step copy_assign(int to, int from) { return {action::copy_assign, to, from, nullptr}; }
step move_assign(int to, int from) { return {action::move_assign, to, from, nullptr}; }
step assign_text(int to, const char* text) { return {action::assign_text, to, -1, text}; }
step append(int to, const char* text) { return {action::append, to, -1, text}; }
step split(int from, const char* delimiter) { return {action::split, -1, from, delimiter}; }
step take_piece(int to, int element) { return {action::take_piece, to, element, nullptr}; }
step release_array() { return {action::release_array, -1, -1, nullptr}; }

struct scenario {
  const char* name;
  std::vector<step> steps;
};

// Strings in raw storage, so that either module can begin and end their
// lives, with the contents each must have.
class strings_in_play {
 public:
  strings_in_play() = default;
  strings_in_play(const strings_in_play&) = delete;
  strings_in_play& operator=(const strings_in_play&) = delete;
  strings_in_play(strings_in_play&&) = delete;
  strings_in_play& operator=(strings_in_play&&) = delete;
  // A scenario that stops early leaves strings behind; the host ends them.
  ~strings_in_play() {
    for (std::size_t i = 0; i < slot_count; ++i) {
      if (expected_[i]) {
        at(static_cast<int>(i)).~string();
      }
    }
    delete[] array_;
  }

  void take(const step& s, const string_operations& by) {
    switch (s.what) {
      case action::make:
        by.make(place(s.to), s.text);
        begin(s.to, s.text);
        break;
      case action::make_empty:
        by.make_empty(place(s.to));
        begin(s.to, "");
        break;
      case action::move_construct:
        by.move_construct(place(s.to), at(s.from));
        begin(s.to, *expected_[s.from]);
        expected_[s.from] = "";
        break;
      case action::destroy:
        by.destroy(at(s.to));
        expected_[s.to].reset();
        break;
      case action::copy_assign:
        by.copy_assign(at(s.to), at(s.from));
        expected_[s.to] = *expected_[s.from];
        break;
      case action::move_assign:
        by.move_assign(at(s.to), at(s.from));
        if (s.to != s.from) {
          expected_[s.to] = *expected_[s.from];
          expected_[s.from] = "";
        }
        break;
      case action::assign_text:
        by.assign_text(at(s.to), s.text);
        expected_[s.to] = s.text;
        break;
      case action::append:
        by.append(at(s.to), s.text);
        *expected_[s.to] += s.text;
        break;
      case action::split: {
        const reference::split_result want = reference::split(*expected_[s.from], s.text);
        EXPECT_EQ(by.split(at(s.from), array_, s.text), want.count);
        array_elements_ = want.array;
        break;
      }
      case action::take_piece:
        by.move_construct(place(s.to), array_[s.from]);
        begin(s.to, array_elements_[static_cast<std::size_t>(s.from)]);
        array_elements_[static_cast<std::size_t>(s.from)].clear();
        break;
      case action::release_array:
        by.release_array(array_);
        array_ = nullptr;
        array_elements_.clear();
        break;
    }
  }

  // Every live string, as each module reads it.
  void expect_contents(const string_operations& a, const string_operations& b) {
    for (std::size_t i = 0; i < slot_count; ++i) {
      if (expected_[i]) {
        expect_reads("slot " + std::to_string(i), at(static_cast<int>(i)), *expected_[i], a, b);
      }
    }
    for (std::size_t i = 0; i < array_elements_.size(); ++i) {
      expect_reads("element " + std::to_string(i), array_[i], array_elements_[i], a, b);
    }
  }

  [[nodiscard]] bool all_ended() const {
    for (const std::optional<std::string>& e : expected_) {
      if (e) {
        return false;
      }
    }
    return array_ == nullptr;
  }

 private:
  static constexpr std::size_t slot_count = 3;

  struct alignas(string) cell {
    unsigned char bytes[sizeof(string)];
  };

  void* place(int i) {
    EXPECT_FALSE(expected_.at(static_cast<std::size_t>(i))) << "slot " << i << " is in use";
    return cells_.at(static_cast<std::size_t>(i)).bytes;
  }

  string& at(int i) {
    EXPECT_TRUE(expected_.at(static_cast<std::size_t>(i))) << "slot " << i << " is empty";
    return *std::launder(reinterpret_cast<string*>(cells_.at(static_cast<std::size_t>(i)).bytes));
  }

  void begin(int i, const std::string& contents) {
    expected_.at(static_cast<std::size_t>(i)) = contents;
  }

  static void expect_reads(const std::string& what, const string& s, const std::string& want,
                           const string_operations& a, const string_operations& b) {
    for (const string_operations* reader : {&a, &b}) {
      SCOPED_TRACE(what + (reader == &host() ? " read by the host" : " read by the plugin"));
      const std::string_view seen = reader->view(s);
      ASSERT_NE(seen.data(), nullptr);
      EXPECT_EQ(seen, want);
      EXPECT_EQ(seen.data()[seen.size()], '\0');
      EXPECT_EQ(reader->len(s), static_cast<int>(want.size()));
    }
  }

  std::array<cell, slot_count> cells_{};
  std::array<std::optional<std::string>, slot_count> expected_;
  string* array_ = nullptr;
  std::vector<std::string> array_elements_;
};

// Runs the scenario once for every way of sharing its steps between the
// two modules.
void walk_every_sharing(const scenario& scene) {
  const std::size_t steps = scene.steps.size();
  ASSERT_LT(steps, 16U) << "too many combinations";
  for (unsigned sharing = 0; sharing < (1U << steps); ++sharing) {
    std::string takers;
    for (std::size_t i = 0; i < steps; ++i) {
      takers += ((sharing >> i) & 1U) != 0 ? 'P' : 'H';
    }
    SCOPED_TRACE(std::string(scene.name) + ", steps taken by " + takers +
                 " (H the host, P the plugin)");
    strings_in_play play;
    for (std::size_t i = 0; i < steps; ++i) {
      SCOPED_TRACE("after step " + std::to_string(i + 1));
      play.take(scene.steps[i], takers[i] == 'P' ? plugin() : host());
      play.expect_contents(host(), plugin());
      if (testing::Test::HasFatalFailure()) {
        return;
      }
    }
    EXPECT_TRUE(play.all_ended()) << "the scenario leaves strings alive";
  }
}

// The modules must really be two, and must hold one copy of the library
// each when it is linked static, or share the one shared library;
// otherwise the tests below would prove nothing.
TEST(Linking, TheModulesAreLinkedAsThisTestSays) {
  EXPECT_NE(&plugin(), &host());
  EXPECT_NE(plugin().make, host().make);
  EXPECT_EQ(plugin().library_function() == host().library_function(),
            LEXIWEFT_LINKING_SHARED_LIBRARY != 0);
}

TEST(Linking, StringsMovedFromInOneModuleWorkInTheOther) {
  const scenario scenarios[] = {
      {"moved from, then assigned",
       {make(0, "a"), move_construct(1, 0), assign_text(0, "x"), destroy(0), destroy(1)}},
      {"moved from, then appended to",
       {make(0, "ab"), move_construct(1, 0), append(0, "x"), append(1, "c"), destroy(1),
        destroy(0)}},
      {"moved from, then destroyed", {make(0, "a"), move_construct(1, 0), destroy(0), destroy(1)}},
      {"moved back and forth, then copied",
       {make(0, "a"), make(1, "b"), move_assign(1, 0), move_assign(0, 1), copy_assign(1, 0),
        destroy(0), destroy(1)}},
      {"moved into a moved-from string",
       {make(0, "a"), move_construct(1, 0), move_assign(0, 1), copy_assign(1, 0), destroy(1),
        destroy(0)}},
      {"a moved-from string moved on",
       {make(0, "a"), move_construct(1, 0), move_construct(2, 0), destroy(0), destroy(2),
        destroy(1)}},
      {"an empty string moved from, then assigned",
       {make_empty(0), move_construct(1, 0), assign_text(0, "x"), destroy(1), destroy(0)}},
      {"moved into itself", {make(0, "a"), move_assign(0, 0), append(0, "b"), destroy(0)}},
  };
  for (const scenario& scene : scenarios) {
    walk_every_sharing(scene);
  }
}

TEST(Linking, SplitArraysMadeInOneModuleAreReleasedInTheOther) {
  const scenario scenarios[] = {
      {"made and released",
       {make(0, R"(d:\prog\kestro\str)"), split(0, R"(\)"), release_array(), destroy(0)}},
      {"with elements past the pieces",
       {make(0, "aaaa"), split(0, "aa"), release_array(), destroy(0)}},
      {"pieces moved out, then released",
       {make(0, "a:b:"), split(0, ":"), take_piece(1, 0), take_piece(2, 2), release_array(),
        append(1, "x"), destroy(2), destroy(1), destroy(0)}},
  };
  for (const scenario& scene : scenarios) {
    walk_every_sharing(scene);
  }
}

}  // namespace

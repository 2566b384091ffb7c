// SPDX-License-Identifier: MIT
// index, split, gsub, sub and substr.
//
// Patterns and delimiters are read through their contents pointers before
// anything is installed, so any of them may be the subject itself.
//
// split and gsub must size their result before they build it, which needs
// the number of occurrences. One scan records the positions in a bounded
// record on the stack; only a text with more occurrences than the record
// holds is searched a second time, from the last recorded one on.

#include <algorithm>
#include <cstring>
#include <memory>

#include "buffer.hpp"
#include "lexiweft/string.hpp"
#include "search.hpp"

namespace lexiweft {

using internal::buffer_access;
using internal::occurrences;

namespace {

// Positions recorded by the first scan of split and gsub, and positions
// taken from a scan at a time.
constexpr std::size_t record_capacity = 512;
constexpr std::size_t batch_capacity = 64;

// Calls `visit(position)` for each occurrence of a scan, at most `most` of
// them, and returns how many there were.
template <class Visit>
std::size_t for_each_occurrence(occurrences& scan, std::size_t most, Visit visit) {
  std::size_t batch[batch_capacity];
  std::size_t seen = 0;
  while (seen < most) {
    const std::size_t asked = std::min(batch_capacity, most - seen);
    const std::size_t got = scan.next(batch, asked);
    for (std::size_t k = 0; k < got; ++k) {
      visit(batch[k]);
    }
    seen += got;
    if (got < asked) {
      break;
    }
  }
  return seen;
}

}  // namespace

int index(const string& subject, const string& pattern) {
  const char* text = subject();
  const char* wanted = pattern();
  if (wanted[0] == '\0') {
    return 0;
  }
  if (wanted[1] == '\0') {
    const char* hit = std::strchr(text, wanted[0]);
    return hit == nullptr ? -1 : static_cast<int>(hit - text);
  }
  const std::size_t found = internal::find_first(text, wanted);
  return found == internal::npos ? -1 : static_cast<int>(found);
}

namespace {

// Gives `element`, fresh from `new_array_without_buffers`, its own buffer
// holding the piece bytes[0, length).
void install_piece(string& element, const char* bytes, std::size_t length) {
  buffer_access::replace(element, internal::copied(bytes, length));
}

// A new array of `count` elements for split, each of which the caller then
// gives its piece; the elements that get none own an empty buffer, as a
// default-constructed string does. If an allocation fails, the array and
// every buffer given so far are released.
class split_array {
 public:
  explicit split_array(std::size_t count)
      : elements_(internal::new_array_without_buffers(count)), count_(count) {}

  void give(const char* bytes, std::size_t length) {
    install_piece(elements_[given_++], bytes, length);
  }

  // The array, to the caller; the elements past the pieces get their empty
  // buffers.
  string* release() {
    for (std::size_t i = given_; i < count_; ++i) {
      install_piece(elements_[i], "", 0);
    }
    return elements_.release();
  }

  [[nodiscard]] int given() const noexcept { return static_cast<int>(given_); }

 private:
  std::unique_ptr<string[]> elements_;
  std::size_t count_;
  std::size_t given_ = 0;
};

// split at an empty delimiter: every byte is a piece.
int split_into_bytes(const char* text, string*& array) {
  const std::size_t length = std::strlen(text);
  split_array pieces(std::max<std::size_t>(length, 1));
  for (std::size_t i = 0; i < length; ++i) {
    pieces.give(text + i, 1);
  }
  if (length == 0) {
    pieces.give(text, 0);
  }
  array = pieces.release();
  return pieces.given();
}

}  // namespace

int split(const string& subject, string*& array, const string& delimiter) {
  const char* text = subject();
  const char* cut = delimiter();
  const std::size_t cut_length = std::strlen(cut);
  if (cut_length == 0) {
    return split_into_bytes(text, array);
  }

  // Every occurrence counts towards the array's size, overlapping ones
  // included; the ones that cut are taken left to right, each after the end
  // of the last.
  occurrences scan(text, cut, cut_length, occurrences::kind::overlapping);
  std::size_t cuts[record_capacity];
  std::size_t recorded = 0;
  bool all_recorded = true;
  std::size_t next_cut = 0;
  const std::size_t matches = for_each_occurrence(scan, internal::npos, [&](std::size_t at) {
    if (at >= next_cut && all_recorded) {
      if (recorded == record_capacity) {
        all_recorded = false;
        return;
      }
      cuts[recorded++] = at;
      next_cut = at + cut_length;
    }
  });
  const std::size_t length = scan.text_length();

  split_array pieces(1 + matches);
  std::size_t start = 0;
  for (std::size_t i = 0; i < recorded; ++i) {
    pieces.give(text + start, cuts[i] - start);
    start = cuts[i] + cut_length;
  }
  if (!all_recorded) {
    const std::size_t offset = start;
    occurrences rest(text + offset, cut, cut_length, occurrences::kind::disjoint);
    for_each_occurrence(rest, internal::npos, [&](std::size_t at) {
      pieces.give(text + start, offset + at - start);
      start = offset + at + cut_length;
    });
  }
  pieces.give(text + start, length - start);
  const int count = pieces.given();
  array = pieces.release();
  return count;
}

int gsub(const string& pattern, const string& replacement, string& subject, int limit) {
  const char* text = subject();
  const char* wanted = pattern();
  const std::size_t pattern_length = std::strlen(wanted);
  const char* insert = replacement();
  const std::size_t insert_length = std::strlen(insert);

  if (pattern_length == 0) {
    // The empty pattern matches at every scan position, and the scan resumes
    // where it matched: `limit` copies of the replacement, then the subject.
    if (limit <= 0) {
      return 0;
    }
    const std::size_t length = std::strlen(text);
    const auto copies = static_cast<std::size_t>(limit);
    const std::size_t prefix = internal::checked_product(insert_length, copies);
    char* buffer = internal::allocate(internal::checked_sum(prefix, length));
    internal::write_repeated(buffer, insert, insert_length, copies);
    internal::copy_bytes(buffer + prefix, text, length);
    buffer_access::replace(subject, buffer);
    return limit;
  }

  const std::size_t bound = limit > 0 ? static_cast<std::size_t>(limit) : internal::npos;
  occurrences scan(text, wanted, pattern_length, occurrences::kind::disjoint);
  std::size_t record[record_capacity];
  const std::size_t recorded = scan.next(record, std::min(bound, record_capacity));
  if (recorded == 0) {
    return 0;
  }
  const bool all_recorded = recorded < record_capacity || bound == record_capacity;
  std::size_t count = recorded;
  if (!all_recorded) {
    count += for_each_occurrence(scan, bound - recorded, [](std::size_t /*at*/) {});
  }
  const std::size_t length = scan.text_length();
  const std::size_t kept = length - count * pattern_length;
  char* buffer = internal::allocate(
      internal::checked_sum(kept, internal::checked_product(insert_length, count)));

  char* out = buffer;
  std::size_t start = 0;
  const auto replace_at = [&](std::size_t at) {
    internal::copy_bytes(out, text + start, at - start);
    out += at - start;
    internal::copy_bytes(out, insert, insert_length);
    out += insert_length;
    start = at + pattern_length;
  };
  for (std::size_t i = 0; i < recorded; ++i) {
    replace_at(record[i]);
  }
  if (!all_recorded) {
    const std::size_t offset = start;
    occurrences rest(text + offset, wanted, pattern_length, occurrences::kind::disjoint);
    for_each_occurrence(rest, count - recorded, [&](std::size_t at) { replace_at(offset + at); });
  }
  internal::copy_bytes(out, text + start, length - start);
  buffer_access::replace(subject, buffer);
  return static_cast<int>(count);
}

int sub(const string& pattern, const string& replacement, string& subject) {
  return gsub(pattern, replacement, subject, 1);
}

string substr(const string& subject, int position, int max_count) {
  return subject.mid(position, max_count);
}

}  // namespace lexiweft

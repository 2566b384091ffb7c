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
#include <string_view>

#include "buffer.hpp"
#include "lexiweft/string.hpp"
#include "search.hpp"

namespace lexiweft {

using internal::buffer_access;
using internal::text_scan;

namespace {

// Positions recorded by the first scan of split and gsub, and positions
// taken from a scan in one call.
constexpr std::size_t record_capacity = 512;
constexpr std::size_t positions_per_call = 256;

// Calls `visit(position)` for each occurrence of a scan, at most `most` of
// them, and returns how many there were.
template <class Visit>
std::size_t for_each_occurrence(text_scan& scan, std::size_t most, Visit visit) {
  std::size_t found[positions_per_call];
  std::size_t seen = 0;
  while (seen < most) {
    const std::size_t asked = std::min(positions_per_call, most - seen);
    const std::size_t got = scan.next(found, asked);
    for (std::size_t k = 0; k < got; ++k) {
      visit(found[k]);
    }
    seen += got;
    if (got < asked) {
      break;
    }
  }
  return seen;
}

}  // namespace

int internal::index_of_text(const string& subject, const char* pattern) {
  const char* text = subject();
  const char* wanted = pattern;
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

int internal::index_in_text(const char* subject, std::string_view pattern) {
  if (pattern.empty()) {
    return 0;
  }
  if (pattern.size() == 1) {
    const char* hit = std::strchr(subject, pattern[0]);
    return hit == nullptr ? -1 : static_cast<int>(hit - subject);
  }
  text_scan scan(subject, pattern.data(), pattern.size(), text_scan::kind::disjoint);
  std::size_t found = 0;
  return scan.next(&found, 1) == 1 ? static_cast<int>(found) : -1;
}

int index(const string& subject, const string& pattern) {
  return internal::index_of_text(subject, pattern());
}

namespace {

// The fixed size of gsub's copies of short pieces. One copy of this size,
// in place of copy_bytes()'s choice among sizes, is what rows gsub/256 KiB
// and gsub_shrink/256 KiB show: with many short pieces the choice costs
// more than the copies; at 64 B and 4 KiB the two are alike.
constexpr std::size_t wide_copy = 16;

// A new buffer holding bytes[0, length).
char* piece_of(const char* bytes, std::size_t length) {
  char* buffer = internal::allocate(length);
  internal::copy_bytes(buffer, bytes, length);
  return buffer;
}

// A new array of `count` elements for split, each of which the caller then
// gives its piece; the elements that get none own an empty buffer, as a
// default-constructed string does. If an allocation fails, the array and
// every buffer given so far are released.
class split_array {
 public:
  explicit split_array(std::size_t count)
      : elements_(internal::new_array_without_buffers(count)), count_(count) {}

  // Gives the next element `buffer`, a block from `allocate`. The element
  // owns none yet, so the inline move takes the place of a call per piece.
  void give(char* buffer) noexcept { elements_[given_++] = buffer_access::adopt(buffer); }

  // The array, to the caller; the elements past the pieces get their empty
  // buffers.
  string* hand_over() {
    for (std::size_t i = given_; i < count_; ++i) {
      buffer_access::replace(elements_[i], internal::allocate(0));
    }
    return elements_.release();
  }

  [[nodiscard]] int given() const noexcept { return static_cast<int>(given_); }

 private:
  std::unique_ptr<string[]> elements_;
  std::size_t count_;
  std::size_t given_ = 0;
};

// The pieces of the owning split, given to the caller's container once it
// has room for `count`, of which the pieces take what they need.
class sink_pieces {
 public:
  sink_pieces(const internal::piece_sink& sink, std::size_t count) : sink_(&sink) {
    sink.reserve(sink.container, count);
  }

  // Gives the next piece `buffer`, a block from `allocate`.
  void give(char* buffer) noexcept { sink_->give(sink_->container, buffer_access::adopt(buffer)); }

 private:
  const internal::piece_sink* sink_;
};

// The buffers of the first pieces of a split, made before the array that
// will own them; those not yet handed over are released with this.
// NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): buffers_ is written before it is read
class first_pieces {
 public:
  static constexpr std::size_t capacity = record_capacity;

  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): as the class
  first_pieces() noexcept = default;
  first_pieces(const first_pieces&) = delete;
  first_pieces& operator=(const first_pieces&) = delete;
  first_pieces(first_pieces&&) = delete;
  first_pieces& operator=(first_pieces&&) = delete;
  ~first_pieces() {
    for (std::size_t i = handed_; i < made_; ++i) {
      delete[] buffers_[i];
    }
  }

  [[nodiscard]] bool full() const noexcept { return made_ == capacity; }
  void make(const char* bytes, std::size_t length) {
    buffers_[made_] = piece_of(bytes, length);
    ++made_;
  }

  // Gives every buffer to the array, in order.
  template <class Pieces>
  void hand_over(Pieces& array) noexcept {
    for (; handed_ < made_; ++handed_) {
      array.give(buffers_[handed_]);
    }
  }

 private:
  // Left uninitialised: only [0, made_) is read, and clearing it all would
  // cost a short split a good part of its time.
  char* buffers_[capacity];
  std::size_t made_ = 0;
  std::size_t handed_ = 0;
};

// split at an empty delimiter: every byte is a piece.
template <class MakePieces>
auto split_into_bytes(const char* text, MakePieces make_pieces) {
  const std::size_t length = std::strlen(text);
  auto pieces = make_pieces(std::max<std::size_t>(length, 1));
  for (std::size_t i = 0; i < length; ++i) {
    pieces.give(piece_of(text + i, 1));
  }
  if (length == 0) {
    pieces.give(internal::allocate(0));
  }
  return pieces;
}

// The cuts of a split's first scan: the pieces between the occurrences
// that cut, taken left to right among the overlapping ones the scan
// reports, each after the end of the last, made into `made` until it is
// full. (The record stays apart, so that where the cutting stands can be
// kept in registers.)
class first_cuts {
 public:
  first_cuts(const char* text, std::size_t cut_length, first_pieces& made) noexcept
      : text_(text), cut_length_(cut_length), made_(&made) {}

  // Cuts at the occurrences found[0, count) that start after the last cut;
  // false if the record filled before all of them were cut at.
  bool take(const std::size_t* found, std::size_t count) {
    for (std::size_t k = 0; k < count; ++k) {
      if (found[k] < start_) {
        continue;  // overlaps the occurrence that cut last
      }
      if (made_->full()) {
        complete_ = false;
        return false;
      }
      made_->make(text_ + start_, found[k] - start_);
      start_ = found[k] + cut_length_;
    }
    return true;
  }

  // Where the next piece begins.
  [[nodiscard]] std::size_t start() const noexcept { return start_; }
  // Whether every cut of the text was made here.
  [[nodiscard]] bool complete() const noexcept { return complete_; }

 private:
  const char* text_;
  std::size_t cut_length_;
  first_pieces* made_;
  std::size_t start_ = 0;
  bool complete_ = true;
};

// The number of occurrences that a split's scan reports, overlapping ones
// included, which sizes the array. Each batch of them goes to `cuts` as it
// comes; once the record is full, the rest are counted only.
inline std::size_t count_and_cut(text_scan& scan, first_cuts& cuts) {
  std::size_t found[positions_per_call];
  std::size_t matches = 0;
  for (;;) {
    const std::size_t got = scan.next(found, positions_per_call);
    matches += got;
    const bool room = cuts.take(found, got);
    if (got < positions_per_call) {
      return matches;
    }
    if (!room) {
      return matches + scan.count(internal::npos);
    }
  }
}

// The pieces after the first ones: those that did not fit in the record,
// found by a second search from where the next piece begins, and then the
// last piece, which ends with the text, `length` bytes long.
template <class Pieces>
void give_remaining_pieces(Pieces& pieces, const char* text, std::string_view delimiter,
                           const first_cuts& cuts, std::size_t length) {
  std::size_t start = cuts.start();
  if (!cuts.complete()) {
    const std::size_t offset = start;
    text_scan rest(text + offset, delimiter.data(), delimiter.size(), text_scan::kind::disjoint);
    for_each_occurrence(rest, internal::npos, [&](std::size_t at) {
      pieces.give(piece_of(text + start, offset + at - start));
      start = offset + at + delimiter.size();
    });
  }
  pieces.give(piece_of(text + start, length - start));
}

// The pieces of `text` cut at `delimiter`, which holds no NUL, given to
// what `make_pieces(n)` makes for n, 1 plus the number of occurrences: a
// new array, or the caller's container.
template <class MakePieces>
auto cut(const char* text, std::string_view delimiter, MakePieces make_pieces) {
  if (delimiter.empty()) {
    return split_into_bytes(text, make_pieces);
  }
  text_scan scan(text, delimiter.data(), delimiter.size(), text_scan::kind::overlapping);
  first_pieces made;
  first_cuts cuts(text, delimiter.size(), made);
  const std::size_t matches = count_and_cut(scan, cuts);
  const std::size_t length = scan.text_length();
  // The first pieces, then the array, then the rest: the last piece comes
  // after the array, so that the array is not the block next to the heap's
  // free top, which glibc's heap, on merging a released block into it,
  // first tidies all its small free blocks for. The benchmark row that
  // shows it is split_multi/lexiweft/4096 run in the benchmarks' own order,
  // after split/lexiweft/16777216, which leaves the heap with many small
  // free blocks (in shuffled rounds the two orders of allocation differ by
  // no more than the noise).
  auto pieces = make_pieces(1 + matches);
  made.hand_over(pieces);
  give_remaining_pieces(pieces, text, delimiter, cuts, length);
  return pieces;
}

}  // namespace

namespace {

// A new array of `count` elements for the pieces.
split_array new_array(std::size_t count) { return split_array(count); }

// Gives the caller the array of a split and returns the number of pieces.
int hand_over_array(split_array pieces, string*& array) {
  const int count = pieces.given();
  array = pieces.hand_over();
  return count;
}

// gsub with the empty pattern, which matches at every scan position, and
// the scan resumes where it matched: `copies` copies of the replacement,
// then the subject.
char* with_copies_in_front(const char* text, const char* insert, std::size_t insert_length,
                           std::size_t copies) {
  const std::size_t length = std::strlen(text);
  const std::size_t prefix = internal::checked_product(insert_length, copies);
  char* buffer = internal::allocate(internal::checked_sum(prefix, length));
  internal::write_repeated(buffer, insert, insert_length, copies);
  internal::copy_bytes(buffer + prefix, text, length);
  return buffer;
}

// The occurrences that gsub replaces, at most `bound` of them: the first
// ones recorded by one scan, and, when the record is full, the rest of it.
class replaced_occurrences {
 public:
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-member-init): the scan writes record_[0, recorded_)
  replaced_occurrences(const char* text, const char* pattern, std::size_t pattern_length,
                       std::size_t bound) noexcept
      : scan_(text, pattern, pattern_length, text_scan::kind::disjoint),
        bound_(bound),
        recorded_(scan_.next(record_, std::min(bound, record_capacity))),
        all_recorded_(recorded_ < record_capacity || bound == record_capacity) {}

  [[nodiscard]] bool none() const noexcept { return recorded_ == 0; }
  [[nodiscard]] std::size_t recorded() const noexcept { return recorded_; }
  [[nodiscard]] std::size_t operator[](std::size_t i) const noexcept { return record_[i]; }
  [[nodiscard]] bool all_recorded() const noexcept { return all_recorded_; }
  [[nodiscard]] std::size_t text_length() noexcept { return scan_.text_length(); }

  // The number of occurrences replaced, which passes over the ones that
  // were not recorded.
  std::size_t count() noexcept {
    return recorded_ + (all_recorded_ ? 0 : scan_.count(bound_ - recorded_));
  }

  // Calls `visit(position)` for each occurrence that was not recorded, and
  // returns how many there were.
  template <class Visit>
  std::size_t for_each_unrecorded(Visit visit) {
    return all_recorded_ ? 0 : for_each_occurrence(scan_, bound_ - recorded_, visit);
  }

 private:
  text_scan scan_;
  std::size_t bound_;
  // Left uninitialised, as in first_pieces: only [0, recorded_) is read.
  std::size_t record_[record_capacity];
  std::size_t recorded_;
  bool all_recorded_;
};

// A result of gsub: its buffer and the number of replacements in it.
struct substituted {
  char* buffer;
  std::size_t count;
};

// gsub with a replacement as long as the pattern: the result is as long as
// the subject, a copy of it with each occurrence overwritten, which needs
// no count first.
substituted overwritten(const char* text, replaced_occurrences& found, const char* insert,
                        std::size_t insert_length) {
  const std::size_t length = found.text_length();
  char* buffer = internal::allocate(length);
  internal::copy_bytes(buffer, text, length);
  for (std::size_t i = 0; i < found.recorded(); ++i) {
    internal::copy_bytes(buffer + found[i], insert, insert_length);
  }
  const std::size_t unrecorded = found.for_each_unrecorded(
      [&](std::size_t at) { internal::copy_bytes(buffer + at, insert, insert_length); });
  return {buffer, found.recorded() + unrecorded};
}

// gsub in general: the pieces between the occurrences and the replacement
// after each, into a result sized from the count of occurrences.
substituted rebuilt(const char* text, replaced_occurrences& found, const char* pattern,
                    std::size_t pattern_length, const char* insert, std::size_t insert_length) {
  const std::size_t count = found.count();
  const std::size_t length = found.text_length();
  const std::size_t kept = length - count * pattern_length;
  const std::size_t total =
      internal::checked_sum(kept, internal::checked_product(insert_length, count));
  char* buffer = internal::allocate(total);

  std::size_t written = 0;
  std::size_t start = 0;  // where the next piece begins in the subject
  const auto replace_at = [&](std::size_t at) {
    const std::size_t piece = at - start;
    if (piece <= wide_copy && total - written >= wide_copy && length - start >= wide_copy) {
      // A short piece, moved with one fixed-size copy that stays inside
      // both the subject and the result. The bytes it writes past the piece
      // are written again, with their own contents, as the result is
      // filled in order.
      std::memcpy(buffer + written, text + start, wide_copy);
    } else {
      internal::copy_bytes(buffer + written, text + start, piece);
    }
    written += piece;
    internal::copy_bytes(buffer + written, insert, insert_length);
    written += insert_length;
    start = at + pattern_length;
  };
  for (std::size_t i = 0; i < found.recorded(); ++i) {
    replace_at(found[i]);
  }
  if (!found.all_recorded()) {
    // The count passed over the rest, which are searched for again.
    const std::size_t offset = start;
    text_scan rest(text + offset, pattern, pattern_length, text_scan::kind::disjoint);
    for_each_occurrence(rest, count - found.recorded(),
                        [&](std::size_t at) { replace_at(offset + at); });
  }
  internal::copy_bytes(buffer + written, text + start, length - start);
  return {buffer, count};
}

}  // namespace

// Each form cuts in its own frame, which the demonstration's leak check
// names as the maker of the array that the program keeps.
int internal::split_into_array(const string& subject, string*& array, std::string_view delimiter) {
  return hand_over_array(cut(subject(), delimiter, new_array), array);
}

void internal::split_into_sink(const string& subject, std::string_view delimiter,
                               const internal::piece_sink& pieces) {
  cut(subject(), delimiter, [&](std::size_t count) { return sink_pieces(pieces, count); });
}

int internal::split_text_into_array(const char* subject, string*& array,
                                    std::string_view delimiter) {
  return hand_over_array(cut(subject, delimiter, new_array), array);
}

void internal::split_text_into_sink(const char* subject, std::string_view delimiter,
                                    const internal::piece_sink& pieces) {
  cut(subject, delimiter, [&](std::size_t count) { return sink_pieces(pieces, count); });
}

int split(const string& subject, string*& array, const string& delimiter) {
  return hand_over_array(cut(subject(), delimiter.view(), new_array), array);
}

int internal::gsub_views(std::string_view pattern, std::string_view replacement, string& subject,
                         int limit) {
  const char* text = subject();
  const char* wanted = pattern.data();
  const std::size_t pattern_length = pattern.size();
  const char* insert = replacement.data();
  const std::size_t insert_length = replacement.size();

  if (pattern_length == 0) {
    if (limit <= 0) {
      return 0;
    }
    buffer_access::replace(subject, with_copies_in_front(text, insert, insert_length,
                                                         static_cast<std::size_t>(limit)));
    return limit;
  }

  const std::size_t bound = limit > 0 ? static_cast<std::size_t>(limit) : internal::npos;
  replaced_occurrences found(text, wanted, pattern_length, bound);
  if (found.none()) {
    return 0;
  }
  const substituted result =
      insert_length == pattern_length
          ? overwritten(text, found, insert, insert_length)
          : rebuilt(text, found, wanted, pattern_length, insert, insert_length);
  buffer_access::replace(subject, result.buffer);
  return static_cast<int>(result.count);
}

int gsub(const string& pattern, const string& replacement, string& subject, int limit) {
  return internal::gsub_views(pattern.view(), replacement.view(), subject, limit);
}

int sub(const string& pattern, const string& replacement, string& subject) {
  return gsub(pattern, replacement, subject, 1);
}

string substr(const string& subject, int position, int max_count) {
  return subject.mid(position, max_count);
}

}  // namespace lexiweft

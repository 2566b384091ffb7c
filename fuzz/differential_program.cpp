// SPDX-License-Identifier: MIT
#include "differential_program.hpp"

#include <lexiweft/string.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ios>
#include <istream>
#include <iterator>
#include <memory>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include "array_probe.hpp"
#include "program_reader.hpp"
#include "reference_model.hpp"

namespace fuzz {

namespace {

using lexiweft::string;

// The count is also built into code that does not name it: the constructor of machine lists four
// texts, and join_slots picks its first slot with `which & 3`. A larger count would leave null
// pointers in that list, which a std::string cannot be assigned from.
constexpr int slot_count = 4;

// A readable form of bytes for the account of a failure.
std::string quoted(const std::string& bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    // Where plain char is signed, a byte such as 0xE9 is negative and would fail the range test
    // below for the wrong reason, then print sign-extended. As an unsigned value it comes out as
    // \xE9.
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      // The longest form written is a backslash, an x and two digits, which with the NUL take five
      // of the eight bytes.
      std::array<char, 8> hex{};
      (void)std::snprintf(hex.data(), hex.size(), "\\x%02X", u);
      out += hex.data();
    }
  }
  return out + "\"";
}

// Reads through the library's pointer up to the first NUL and not by len(), so a wrong length does
// not show here. check_slot compares len() on its own for that reason.
std::string bytes_of(const string& s) { return {s(), std::strlen(s())}; }

// What the model says an operation does.
enum class outcome { value, length_error, skip };

// Runs the model's side first, because its outcome decides what the library is held to. A
// std::length_error means that the library must throw one too; too_big means that the operation is
// dropped before the library sees it, and the caller must return with both sides unchanged.
template <class F>
outcome model_step(F&& step) {
  try {
    std::forward<F>(step)();
    return outcome::value;
  } catch (const std::length_error&) {
    return outcome::length_error;
  } catch (const reference::too_big&) {
    return outcome::skip;
  }
}

// True when the codes of program_table.def count up from 0, row by row.
template <std::size_t n>
constexpr bool counts_up(const int (&codes)[n]) {
  // The codes 0, 2, 1 stop the loop at i = 1, where 2 is found in place of 1. A gap, a repeated
  // code and two rows in the wrong order are all caught this way.
  for (std::size_t i = 0; i < n; ++i) {
    if (codes[i] != static_cast<int>(i)) {
      return false;
    }
  }
  return true;
}

// Runs one program on two states side by side: lib_ and builders_ hold the library's objects,
// model_ and built_ the bytes that those must contain. step reads an operation, its handler
// applies it to both sides, and check_all then compares everything. A handler has to leave the
// sides in agreement and set fates_ for each slot whose buffer it may change. The first difference
// ends the process in fail, so no handler has to recover from one.
class machine {
 public:
  machine() {
    const std::array<const char*, slot_count> initial = {"", "Hello World.",
                                                         R"(d:\prog\kestro\str)", " \t ab \r\n"};
    // Both sides are set from the same texts, so they agree before the first step and any later
    // difference comes from an operation of the program.
    for (int i = 0; i < slot_count; ++i) {
      lib_[i] = initial[i];
      model_[i] = initial[i];
    }
  }

  void run(program_reader& in) {
    // Each step reads at least the byte that picks its operation. Whether the data ended inside an
    // operation is not looked at here; run_program asks the reader afterwards.
    while (!in.done()) {
      step(in);
    }
  }

  void print_trace() const {
    // Prints the operations alone, without the contents of slots and builders that fail adds.
    for (const std::string& line : trace_) {
      (void)std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

 private:
  // How an operation may treat the buffer of the slot it changes in place.
  enum class fate { kept, replaced, either };

  // Arguments are handed to the library as references and pointers into these strings, so the
  // source of an operation can be the very slot that it changes.
  std::array<string, slot_count> lib_;
  std::array<std::string, slot_count> model_;
  // The builders and, for the model, the contents each holds.
  std::array<lexiweft::string_builder, 2> builders_;
  std::array<std::string, 2> built_;
  // make and change add their line before the library runs, so the line of a failing operation is
  // already there when fail prints the list.
  std::vector<std::string> trace_;
  // What each slot's buffer may do in the operation under way, and where
  // it was before. A slot that the operation does not change must keep its
  // buffer.
  std::array<fate, slot_count> fates_{};
  // These are addresses to compare, not to read through: once an operation has replaced a buffer,
  // the pointer kept here no longer points to live memory.
  std::array<const char*, slot_count> before_{};

  // ---- reading the program ----

  void step(program_reader& in) {
    using handler = void (*)(machine&, program_reader&);
    // The table is expanded twice, here into one function per row and below into the row's code. A
    // lambda without captures converts to the plain function pointer that the array holds. The
    // macro is defined anew for the second list with no #undef between, so program_table.def has
    // to undefine it at its end.
    static constexpr handler handlers[] = {
#define LEXIWEFT_FUZZ_OPERATION(code, name, ...) \
  [](machine& m, program_reader& reader) { m.dispatch<__VA_ARGS__>(&machine::name, reader); },
#include "program_table.def"
    };
    static constexpr int codes[] = {
#define LEXIWEFT_FUZZ_OPERATION(code, name, ...) code,
#include "program_table.def"
    };
    // An operation is picked by its position in `handlers`, so the code written in a row must
    // equal that position. Otherwise a program written by the codes would run other operations
    // than it names.
    static_assert(counts_up(codes), "the codes of program_table.def count up from 0");

    // The addresses must be noted before the handler runs. They serve the checks below and also
    // the two move handlers, which look up where a buffer was before it was taken over.
    for (int i = 0; i < slot_count; ++i) {
      before_[i] = lib_[i]();
    }
    // `kept` is the starting point for each operation. One that is skipped, or that fails as
    // expected, sets no mark and is thereby held to leaving every buffer where it was.
    fates_.fill(fate::kept);
    // The remainder lets any byte pick an operation: with 100 rows, byte 205 would pick row 5. A
    // new row changes the divisor, so bytes at or above the old row count come to mean something
    // else in stored inputs; rows added at the end leave the lower bytes alone.
    handlers[in.byte() % std::size(handlers)](*this, in);

    // Compares every slot and builder, not just the target, so that a write which strays into
    // another slot is found at the operation that made it. It has to come before the trimming
    // below, which would wipe out the evidence.
    check_all();
    for (int i = 0; i < slot_count; ++i) {
      const bool same = lib_[i]() == before_[i];
      if (fates_[i] == fate::kept && !same) {
        fail("the buffer of s" + std::to_string(i) + " was replaced, not kept");
      }
      // A buffer allocated while the old one is still held must have another address. An equal
      // address therefore means that the slot wrote into its old buffer or gave it up before it
      // had the new one.
      if (fates_[i] == fate::replaced && same) {
        fail("the buffer of s" + std::to_string(i) + " was kept, not replaced");
      }
    }
    // Operations such as `s0 += s0` double a slot, so contents would soon outgrow memory. A slot
    // above slot_cap is emptied on both sides together, after the checks. The buffer may change
    // here without a mark, since before_ is taken afresh at the next step.
    for (int i = 0; i < slot_count; ++i) {
      if (model_[i].size() > slot_cap) {
        lib_[i] = string();
        model_[i].clear();
      }
    }
    // The builders are trimmed by the same rule, but with clear(), so the same builder object goes
    // on being used after it.
    for (std::size_t i = 0; i < builders_.size(); ++i) {
      if (built_[i].size() > slot_cap) {
        builders_[i].clear();
        built_[i].clear();
      }
    }
  }

  // Reads the arguments that the operation's row lists, in order, and
  // calls its handler, which must take exactly those kinds.
  template <class... Kinds, class... Params>
  void dispatch(void (machine::*handler)(Params...), program_reader& in) {
    // The arguments are read by the handler's own parameter types. Without this check a row could
    // list other kinds than those read, and the table would describe an encoding that is not the
    // real one.
    static_assert(std::is_same_v<std::tuple<Kinds...>, std::tuple<Params...>>,
                  "a handler takes the kinds of arguments that its row lists");
    // A braced list is read left to right, as the arguments are encoded.
    std::tuple<Params...> arguments{in.read<Params>()...};
    // The tuple is moved from, so texts and other owned bytes go into the handler's by-value
    // parameters without a copy. The handler then owns its arguments until it returns, which keeps
    // pointers into a literal text valid throughout.
    std::apply([&](auto&&... a) { (this->*handler)(std::move(a)...); }, std::move(arguments));
  }

  // ---- the slots and arguments ----

  string& lib(target d) { return lib_[d.index]; }
  // A slot argument is for reading and a target for writing: this overload gives a const string,
  // the one for a target does not. The handlers that move out of a source slot go to lib_ directly
  // for that reason.
  const string& lib(slot a) const { return lib_[a.index]; }
  const std::string& model(slot a) const { return model_[a.index]; }
  static std::string name(target d) { return "s" + std::to_string(d.index); }
  static std::string name(slot a) { return "s" + std::to_string(a.index); }

  // A text argument: the library gets a pointer into its own slots where
  // the program says so, the model the same bytes from its slots.
  [[nodiscard]] const char* lib_text(const text& t) const {
    // No bytes are copied here. A literal's pointer belongs to `t` and the others point into a
    // slot's buffer, so the result is good only while `t` lives and that slot keeps its buffer.
    // This is what makes `s0 += s0(3)` reach the library as a call whose argument lies inside its
    // target.
    switch (t.is) {
      case text::literal:
        return t.bytes.c_str();
      case text::null:
        return nullptr;
      case text::tail:
        return lib_[t.slot_index](t.pos);
      default:
        return lib_[t.slot_index]();
    }
  }

  [[nodiscard]] const char* model_text(const text& t) const {
    switch (t.is) {
      case text::literal:
        return t.bytes.c_str();
      case text::null:
        return nullptr;
      case text::tail: {
        const std::string& s = model_[t.slot_index];
        const auto length = static_cast<int>(s.size());
        // A position outside the slot is moved to the nearer end. For the contents abc, position
        // -2 gives the whole text and position 9 gives offset 3, the closing NUL, and so an empty
        // text.
        return s.c_str() + std::clamp(t.pos, 0, length);
      }
      default:
        return model_[t.slot_index].c_str();
    }
  }

  static std::string describe(const text& t) {
    const std::string s = "s" + std::to_string(t.slot_index);
    switch (t.is) {
      case text::literal:
        return quoted(t.bytes);
      case text::null:
        return "nullptr";
      case text::tail:
        return s + "(" + std::to_string(t.pos) + ")";
      default:
        return s + "()";
    }
  }

  static std::string describe(const operand& a) {
    return a.is_slot ? "s" + std::to_string(a.slot_index) : "string(" + describe(a.source) + ")";
  }

  // Written as a one-character string literal with an index, so that the escapes of quoted serve
  // for characters too: the letter x is shown as "x"[0].
  static std::string describe(char c) { return quoted(std::string(1, c)) + "[0]"; }

  // The model's bytes for a string argument, as the call sees them.
  [[nodiscard]] std::string model_string(const operand& a) const {
    if (a.is_slot) {
      return model_[a.slot_index];
    }
    // A null text counts as the empty string. The library's string made from a null pointer in
    // lib_string is held to the same.
    const char* t = model_text(a.source);
    return t != nullptr ? t : "";
  }

  // The library's string argument; `temporary` holds it when it is made
  // from a text, as a call with a text argument would make it.
  const string& lib_string(const operand& a, string& temporary) const {
    // A slot is returned as itself and not as a copy, so the result may be the string that the
    // operation changes. `temporary` must outlive the use of the result, and a call with two
    // operands needs two of them, because the second would overwrite the first.
    if (a.is_slot) {
      return lib_[a.slot_index];
    }
    temporary = string(lib_text(a.source));
    return temporary;
  }

  // A part as the library takes it: a string, a text, a character or a
  // view into the part's own bytes.
  using lib_part = std::variant<const string*, const char*, char, std::string_view>;

  // The alternatives are named by index so that no conversion has a say in the choice; a `const
  // char*` could also become a std::string_view. The view and a literal text borrow the bytes of
  // `p`, which must outlive the returned variant.
  [[nodiscard]] lib_part lib_part_of(const part& p) const {
    switch (p.is) {
      case part::slot_string:
        return lib_part(std::in_place_index<0>, &lib_[p.slot_index]);
      case part::text_part:
        return lib_part(std::in_place_index<1>, lib_text(p.source));
      case part::character_part:
        return lib_part(std::in_place_index<2>, p.c);
      default:
        return lib_part(std::in_place_index<3>, p.bytes);
    }
  }

  template <class Part>
  static const Part& as_part(const Part& p) {
    return p;
  }
  // A variant cannot hold a reference, so a slot's string travels as a pointer and is turned back
  // here. For a `const string*` this plain overload is preferred to the template above; without it
  // the library would be handed a pointer in place of a string.
  static const string& as_part(const string* s) { return *s; }

  // Calls `use` with the library's form of each part.
  template <class Use, class... Parts>
  decltype(auto) with_parts(Use&& use, const Parts&... parts) const {
    // std::visit compiles the call for each combination of forms, so three parts with four forms
    // each give 64 instances, and all of them must return the same type. decltype(auto) passes a
    // returned reference through as a reference, which build needs in order to compare addresses.
    return std::visit([&](const auto&... p) -> decltype(auto) { return use(as_part(p)...); },
                      lib_part_of(parts)...);
  }

  [[nodiscard]] std::string model_part(const part& p) const {
    switch (p.is) {
      case part::slot_string:
        return model_[p.slot_index];
      case part::text_part:
        return reference::text_part(model_text(p.source));
      case part::character_part:
        return reference::character_part(p.c);
      default:
        return reference::view_part(p.bytes);
    }
  }

  static std::string describe(const part& p) {
    switch (p.is) {
      case part::slot_string:
        return "s" + std::to_string(p.slot_index);
      case part::text_part:
        return describe(p.source);
      case part::character_part:
        return describe(p.c);
      default:
        return "std::string_view(" + quoted(p.bytes) + ", " + std::to_string(p.bytes.size()) + ")";
    }
  }

  static std::string name(builder b) { return "b" + std::to_string(b.index); }
  lexiweft::string_builder& lib(builder b) { return builders_[b.index]; }

  // ---- checking ----

  [[noreturn]] void fail(const std::string& what) const {
    (void)std::fprintf(stderr, "lexiweft differs from the reference model: %s\nprogram:\n",
                       what.c_str());
    for (const std::string& line : trace_) {
      (void)std::fprintf(stderr, "  %s\n", line.c_str());
    }
    for (int i = 0; i < slot_count; ++i) {
      (void)std::fprintf(stderr, "  s%d: library %s, model %s\n", i,
                         quoted(bytes_of(lib_[i])).c_str(), quoted(model_[i]).c_str());
    }
    for (std::size_t i = 0; i < builders_.size(); ++i) {
      (void)std::fprintf(stderr, "  b%zu: model %s\n", i, quoted(built_[i]).c_str());
    }
    // Ends the process instead of throwing. Some checks call fail from inside a library_step,
    // whose handlers would catch an exception and report it as one that the library threw.
    std::abort();
  }

  void expect_equal(const std::string& got, const std::string& want, const std::string& what) {
    if (got != want) {
      fail(what + ": got " + quoted(got) + ", expected " + quoted(want));
    }
  }

  // Characters and truth values convert to this form as well, so a differing character is reported
  // by its number. walk_view relies on the two overloads: its pieces go to the comparison of bytes
  // and its positions come here.
  void expect_equal(long long got, long long want, const std::string& what) {
    if (got != want) {
      fail(what + ": got " + std::to_string(got) + ", expected " + std::to_string(want));
    }
  }

  // Runs the library's side of an operation whose model outcome is known;
  // true when it produced a value to compare.
  template <class F>
  bool library_step(outcome expected, F&& step) {
    // Holds the library to the model in both directions: an exception where a value is due is a
    // failure, and so is a value where std::length_error is due. The clause for std::length_error
    // must stand first, since that type is also a std::exception and the wider clause would take
    // it.
    try {
      std::forward<F>(step)();
    } catch (const std::length_error&) {
      // The library refused as it should. False tells the caller not to commit the model's result,
      // so the later check_all compares the library's slots with what they held before the call.
      if (expected == outcome::length_error) {
        return false;
      }
      fail("unexpected std::length_error");
    } catch (const std::exception& e) {
      fail(std::string("unexpected exception: ") + e.what());
    }
    // The step returned normally although the model says that the result is too long, so the
    // library either cut it short or went past its limit.
    if (expected == outcome::length_error) {
      fail("expected std::length_error");
    }
    return true;
  }

  void check_slot(int i) {
    const string& s = lib_[i];
    const std::string& m = model_[i];
    // One pointer is taken and the other accessors are measured against it. Equal contents at
    // another address would not do, because they must all describe the same buffer.
    const char* p = s();
    if (p == nullptr) {
      fail("s" + std::to_string(i) + "() is null");
    }
    // The two checks cover different mistakes. If the library held ab, a NUL and c with a length
    // of 4 while the model held ab, the contents read up to the NUL would agree and only the
    // length, 4 against 2, would show the difference.
    expect_equal(bytes_of(s), m, "contents of s" + std::to_string(i));
    expect_equal(s.len(), static_cast<long long>(m.size()), "s" + std::to_string(i) + ".len()");
    if (s.c_str() != p || s.view().data() != p || s.view().size() != m.size() || s.begin() != p ||
        s.end() != p + m.size()) {
      fail("the accessors of s" + std::to_string(i) + " disagree");
    }
  }

  void check_all() {
    for (int i = 0; i < slot_count; ++i) {
      check_slot(i);
    }
    for (std::size_t i = 0; i < builders_.size(); ++i) {
      const std::string b = "b" + std::to_string(i);
      expect_equal(builders_[i].len(), static_cast<long long>(built_[i].size()), b + ".len()");
      expect_equal(bytes_of(builders_[i].str()), built_[i], b + ".str()");
    }
  }

  // ---- the two shapes most operations share ----

  // An operation that makes a new value: computed by both sides, compared,
  // and stored into slot d.
  template <class L, class M>
  void make(target d, const std::string& what, L&& lib_op, M&& model_op) {
    trace_.push_back(name(d) + " = " + what);
    std::string m;
    // The model writes to a local, so if it throws, model_ still holds the old contents of slot d.
    const outcome o = model_step([&] { m = model_op(); });
    if (o == outcome::skip) {
      return;
    }
    // The value is built apart from slot d, which may also be one of the operands, as in `s0 = s0
    // + s1`. It is moved into the slot only once it has been compared, so a failure is reported
    // with the slots as they were before the call.
    string result;
    if (library_step(o, [&] { result = lib_op(); })) {
      expect_equal(bytes_of(result), m, what);
      lib(d) = std::move(result);
      model_[d.index] = std::move(m);
      // The slot received its value by move assignment from a local, an extra step of this
      // program. Nothing is asked of the buffer here; only the in-place operations are held to one
      // fate.
      fates_[d.index] = fate::either;
    }
  }

  // An operation that changes slot d in place and returns a reference to
  // it. When it fails, the slot must be as it was, buffer included.
  template <class L, class M>
  void change(target d, const std::string& what, L&& lib_op, M&& model_op, fate expected) {
    trace_.push_back(what);
    // The model works on a copy for two reasons. If it throws halfway, model_ stays as it was. And
    // where the source is the target itself, as in `s0 += s0`, the source is still read from the
    // unchanged model_ while the copy grows.
    std::string m = model_[d.index];
    const outcome o = model_step([&] { model_op(m); });
    if (o == outcome::skip) {
      return;
    }
    if (library_step(o, [&] {
          const string& self = lib_op();
          // The address is compared, not the contents: a returned copy would hold the right bytes
          // and still break a chain of calls on the same object.
          if (&self != &lib(d)) {
            fail(what + " did not return a reference to its object");
          }
        })) {
      model_[d.index] = std::move(m);
      // The mark is set on success alone. After an expected std::length_error it stays `kept`,
      // which is how the promise that a failed change leaves the buffer alone gets checked.
      fates_[d.index] = expected;
    }
  }

  // ---- the operations, one handler per row of program_table.def ----

  void construct_empty(target d) {
    make(
        d, "string()", [] { return string(); }, [] { return reference::make_empty(); });
  }

  void construct_character(target d, character c, number n) {
    make(
        d, "string(" + quoted(std::string(1, c)) + ", " + std::to_string(n) + ")",
        [&] { return string(c, n); }, [&] { return reference::make_repeated(c, n); });
  }

  void construct_text(target d, text t, number m) {
    make(
        d, "string(" + describe(t) + ", " + std::to_string(m) + ")",
        [&] { return string(lib_text(t), m); },
        [&] { return reference::make_repeated(model_text(t), m); });
  }

  void construct_copy(target d, slot a, number m) {
    make(
        d, "string(" + name(a) + ", " + std::to_string(m) + ")", [&] { return string(lib(a), m); },
        [&] { return reference::make_repeated(model(a), m); });
  }

  void move_construct(target d, slot a) {
    trace_.push_back("string t(std::move(" + name(a) + ")); " + name(d) + " = std::move(t)");
    // Both sides move their value out into a local before slot d is written. The handler therefore
    // also works when `a` and `d` are the same slot, which then gets its own contents back.
    string moved(std::move(lib_[a.index]));
    std::string m = std::move(model_[a.index]);
    // The standard leaves a moved-from std::string in an unspecified state, so the model is
    // emptied by hand. This also states what the library is held to: its moved-from string must be
    // empty.
    model_[a.index].clear();
    if (moved() != before_[a.index]) {
      fail("move construction did not take over the buffer");
    }
    // This has to run before slot d is assigned. With `a` equal to `d` the assignment fills the
    // slot again, and check_all could no longer see whether the move had left it empty.
    check_slot(a.index);
    lib(d) = std::move(moved);
    model_[d.index] = std::move(m);
    fates_[a.index] = fate::either;
    fates_[d.index] = fate::either;
  }

  // The mark `replaced` holds for self-assignment as well: after `s0 = s0` the slot must have the
  // same contents in another buffer.
  void assign(target d, slot a) {
    change(
        d, name(d) + " = " + name(a), [&]() -> const string& { return lib(d) = lib(a); },
        [&](std::string& m) { reference::assign(m, model(a)); }, fate::replaced);
  }

  void move_assign(target d, slot a) {
    trace_.push_back(name(d) + " = std::move(" + name(a) + ")");
    string& to = lib(d);
    to = std::move(lib_[a.index]);
    // Moving a slot onto itself must change nothing. Both the model and the marks are left alone,
    // so the checks after the handler demand the old contents in the old buffer.
    if (a.index == d.index) {
      return;
    }
    if (to() != before_[a.index]) {
      fail("move assignment did not take over the buffer");
    }
    // The slots differ from here on, so the source can be emptied after its value has been taken.
    // check_all then holds the library's moved-from slot to being empty.
    model_[d.index] = std::move(model_[a.index]);
    model_[a.index].clear();
    fates_[a.index] = fate::either;
    fates_[d.index] = fate::either;
  }

  void assign_text(target d, text t) {
    change(
        d, name(d) + " = " + describe(t), [&]() -> const string& { return lib(d) = lib_text(t); },
        [&](std::string& m) { reference::assign(m, model_text(t)); }, fate::replaced);
  }

  void assign_character(target d, character c) {
    change(
        d, name(d) + " = " + describe(c), [&]() -> const string& { return lib(d) = c; },
        [&](std::string& m) { reference::assign(m, c); }, fate::replaced);
  }

  void append_character(target d, character c) {
    change(
        d, name(d) + " += " + describe(c), [&]() -> const string& { return lib(d) += c; },
        [&](std::string& m) { reference::append(m, c); }, fate::replaced);
  }

  void append_text(target d, text t) {
    change(
        d, name(d) + " += " + describe(t), [&]() -> const string& { return lib(d) += lib_text(t); },
        [&](std::string& m) { reference::append(m, model_text(t)); }, fate::replaced);
  }

  void append_string(target d, operand b) {
    string temporary;
    change(
        d, name(d) + " += " + describe(b),
        [&]() -> const string& { return lib(d) += lib_string(b, temporary); },
        [&](std::string& m) { reference::append(m, model_string(b)); }, fate::replaced);
  }

  void plus_text(target d, slot a, text t) {
    make(
        d, name(a) + " + " + describe(t), [&] { return lib(a) + lib_text(t); },
        [&] { return reference::concatenate(model(a), model_text(t)); });
  }

  void text_plus(target d, text t, slot a) {
    make(
        d, describe(t) + " + " + name(a), [&] { return lib_text(t) + lib(a); },
        [&] { return reference::concatenate(model_text(t), model(a)); });
  }

  void plus_string(target d, slot a, operand b) {
    string temporary;
    make(
        d, name(a) + " + " + describe(b), [&] { return lib(a) + lib_string(b, temporary); },
        [&] { return reference::concatenate(model(a), model_string(b)); });
  }

  void times(target d, slot a, number n) {
    make(
        d, name(a) + " * " + std::to_string(n), [&] { return lib(a) * n; },
        [&] { return reference::times(model(a), n); });
  }

  // Every factor that yields a value is held to a new buffer, 1 included, although the contents do
  // not change then.
  void times_assign(target d, number n) {
    change(
        d, name(d) + " *= " + std::to_string(n), [&]() -> const string& { return lib(d) *= n; },
        [&](std::string& m) { reference::times_assign(m, n); }, fate::replaced);
  }

  void left(target d, slot a, number n) {
    make(
        d, name(a) + ".left(" + std::to_string(n) + ")", [&] { return lib(a).left(n); },
        [&] { return reference::left(model(a), n); });
  }

  void mid(target d, slot a, number pos, number n) {
    make(
        d, name(a) + ".mid(" + std::to_string(pos) + ", " + std::to_string(n) + ")",
        [&] { return lib(a).mid(pos, n); }, [&] { return reference::mid(model(a), pos, n); });
  }

  void right(target d, slot a, number n) {
    make(
        d, name(a) + ".right(" + std::to_string(n) + ")", [&] { return lib(a).right(n); },
        [&] { return reference::right(model(a), n); });
  }

  void free_left(target d, slot a, number n) {
    make(
        d, "left(" + name(a) + ", " + std::to_string(n) + ")",
        [&] { return lexiweft::left(lib(a), n); }, [&] { return reference::left(model(a), n); });
  }

  void free_mid(target d, slot a, number pos, number n) {
    make(
        d, "mid(" + name(a) + ", " + std::to_string(pos) + ", " + std::to_string(n) + ")",
        [&] { return lexiweft::mid(lib(a), pos, n); },
        [&] { return reference::mid(model(a), pos, n); });
  }

  void free_right(target d, slot a, number n) {
    make(
        d, "right(" + name(a) + ", " + std::to_string(n) + ")",
        [&] { return lexiweft::right(lib(a), n); }, [&] { return reference::right(model(a), n); });
  }

  // Changing case keeps the length, and the library is held to doing it inside the existing
  // buffer, so a pointer into the slot stays valid. lower_in_place asks for the same.
  void upper_in_place(target d) {
    change(
        d, name(d) + ".toupper()", [&]() -> const string& { return lib(d).toupper(); },
        [](std::string& m) { m = reference::to_upper(m); }, fate::kept);
  }

  void lower_in_place(target d) {
    change(
        d, name(d) + ".tolower()", [&]() -> const string& { return lib(d).tolower(); },
        [](std::string& m) { m = reference::to_lower(m); }, fate::kept);
  }

  void upper_of(target d, slot a) {
    make(
        d, "toupper(" + name(a) + ")", [&] { return lexiweft::toupper(lib(a)); },
        [&] { return reference::to_upper(model(a)); });
  }

  void lower_of(target d, slot a) {
    make(
        d, "tolower(" + name(a) + ")", [&] { return lexiweft::tolower(lib(a)); },
        [&] { return reference::to_lower(model(a)); });
  }

  static std::string layout(number type, number width) {
    return std::to_string(type) + ", " + std::to_string(width);
  }

  // The form without a clip argument is held to the model's result for clip 0, so a change of the
  // library's default would show up here.
  void justify(target d, slot a, number type, number width) {
    make(
        d, name(a) + ".justify(" + layout(type, width) + ")",
        [&] { return lib(a).justify(type, width); },
        [&] { return reference::justify(model(a), type, width, 0); });
  }

  void justify_clip(target d, slot a, number type, number width, number clip) {
    make(
        d, name(a) + ".justify(" + layout(type, width) + ", " + std::to_string(clip) + ")",
        [&] { return lib(a).justify(type, width, clip); },
        [&] { return reference::justify(model(a), type, width, clip); });
  }

  void free_justify(target d, slot a, number type, number width) {
    make(
        d, "justify(" + name(a) + ", " + layout(type, width) + ")",
        [&] { return lexiweft::justify(lib(a), type, width); },
        [&] { return reference::justify(model(a), type, width, 0); });
  }

  void free_justify_clip(target d, slot a, number type, number width, number clip) {
    make(
        d, "justify(" + name(a) + ", " + layout(type, width) + ", " + std::to_string(clip) + ")",
        [&] { return lexiweft::justify(lib(a), type, width, clip); },
        [&] { return reference::justify(model(a), type, width, clip); });
  }

  // A template, so that each pair of types reaches the library's own operator for that pair, with
  // strings, texts, views and std::string on either side. The result is an int so that
  // expect_equal can compare it with the model's answer.
  template <class L, class R>
  static int apply(relation r, const L& lhs, const R& rhs) {
    switch (r) {
      case relation::eq:
        return lhs == rhs;
      case relation::ne:
        return lhs != rhs;
      case relation::lt:
        return lhs < rhs;
      case relation::gt:
        return lhs > rhs;
      case relation::le:
        return lhs <= rhs;
      default:
        return lhs >= rhs;
    }
  }

  static std::string spelled(relation r) {
    // The array is indexed by the value of the enumerator, so the enumerators of relation must
    // count from 0 in just this order: eq, ne, lt, gt, le, ge.
    static constexpr std::array<const char*, 6> names = {"==", "!=", "<", ">", "<=", ">="};
    return std::string(" ") + names[static_cast<std::size_t>(r)] + " ";
  }

  void compare_text(slot a, relation r, text t) {
    trace_.push_back(name(a) + spelled(r) + describe(t));
    expect_equal(apply(r, lib(a), lib_text(t)), reference::holds(r, model(a), model_text(t)),
                 trace_.back());
  }

  void text_compare(text t, relation r, slot a) {
    trace_.push_back(describe(t) + spelled(r) + name(a));
    expect_equal(apply(r, lib_text(t), lib(a)), reference::holds(r, model_text(t), model(a)),
                 trace_.back());
  }

  void compare(slot a, relation r, slot b) {
    trace_.push_back(name(a) + spelled(r) + name(b));
    expect_equal(apply(r, lib(a), lib(b)), reference::holds(r, model(a), model(b)), trace_.back());
  }

  void access(slot a, number pos) {
    const std::string sa = name(a);
    const std::string at = std::to_string(pos);
    trace_.push_back(sa + "(" + at + "), " + sa + "[" + at + "], std::cout << " + sa);
    const string& s = lib(a);
    const char* t = s(pos);
    const auto length = static_cast<int>(model(a).size());
    // A position outside the string is clamped, not refused. For a slot holding abc, position 7
    // must give the address of the closing NUL and position -1 that of the first byte. Comparing
    // addresses also rejects a right text that lies in some other buffer.
    if (t != s() + std::clamp(pos, 0, length)) {
      fail(sa + "(" + at + ") does not point into its buffer");
    }
    expect_equal(s[pos], reference::at(model(a), pos), sa + "[" + at + "]");
    std::ostringstream out;
    out << s;
    expect_equal(out.str(), model(a), "std::ostream << " + sa);
  }

  void index(operand subject, operand pattern) {
    trace_.push_back("index(" + describe(subject) + ", " + describe(pattern) + ")");
    string t1;
    string t2;
    int got = 0;
    // With outcome::value this step either returns true or ends in fail, so its result needs no
    // test. The other calls that ignore it rest on the same fact.
    library_step(outcome::value,
                 [&] { got = lexiweft::index(lib_string(subject, t1), lib_string(pattern, t2)); });
    expect_equal(got, reference::index(model_string(subject), model_string(pattern)),
                 trace_.back());
  }

  void split(operand subject, operand delimiter) { split_into(subject, delimiter, std::nullopt); }

  void split_keep(target d, operand subject, operand delimiter, raw which) {
    split_into(subject, delimiter, std::make_pair(d, which));
  }

  // Splits, checks every element of the array at the size split must give
  // it, and keeps element `keep->second` (modulo that size) in slot
  // `keep->first`, so that later operations work on what split made.
  void split_into(const operand& subject, const operand& delimiter,
                  std::optional<std::pair<target, raw>> keep) {
    string t1;
    string t2;
    split_array_checked(
        "split(" + describe(subject) + ", array, " + describe(delimiter) + ")",
        reference::split(model_string(subject), model_string(delimiter)),
        [&](string*& array) {
          return lexiweft::split(lib_string(subject, t1), array, lib_string(delimiter, t2));
        },
        keep);
  }

  // The checks of split_into for a split that `call(array)` makes.
  template <class Call>
  void split_array_checked(const std::string& what, const reference::split_result& want,
                           Call&& call, std::optional<std::pair<target, raw>> keep) {
    trace_.push_back(what);
    // The address of this local stands for "not set". Had the pointer started as null, a split
    // that never touched it could not be told from one that stored null.
    string not_an_array;
    string* array = &not_an_array;
    int count = 0;
    library_step(outcome::value, [&] {
      // Recording covers the library's call and nothing else, so arrays made by the rest of the
      // program are not noted. start() also forgets the blocks of earlier splits, whose addresses
      // may have been handed out again.
      array_probe::start();
      count = call(array);
      array_probe::stop();
    });
    if (array == &not_an_array) {
      fail(what + " did not set the array");
    }
    expect_equal(count, want.count, what + " result");
    // Without the probe only the pieces are known to lie inside the array.
    std::size_t n = static_cast<std::size_t>(count);
    if (array_probe::sees_library_arrays) {
      // The array may be longer than the count that split returns, so the two are checked apart.
      // The loop below then visits every element of the array, including those after the last
      // piece.
      n = array_probe::elements(array, sizeof(string));
      expect_equal(static_cast<long long>(n), static_cast<long long>(want.array.size()),
                   what + " array size");
    }
    for (std::size_t i = 0; i < n; ++i) {
      expect_equal(bytes_of(array[i]), want.array[i], what + " element " + std::to_string(i));
    }
    if (keep) {
      const auto [d, which] = *keep;
      // The remainder turns any number into a valid index: with 3 elements, `which` = 7 keeps
      // element 1. It needs an array of at least one element.
      const std::size_t i = which % n;
      trace_.push_back(name(d) + " = array[" + std::to_string(i) + "]");
      // The element is copied, not moved or pointed to, because the array is deleted below. As a
      // copy assignment it is held to a new buffer, like the one in assign.
      lib(d) = array[i];
      model_[d.index] = want.array[i];
      fates_[d.index] = fate::replaced;
    }
    // The array belongs to the caller of split, and this is its one release. It comes after the
    // last read of an element; a failed check before it ends the process, so nothing has to be
    // freed on that path.
    delete[] array;
  }

  void gsub(operand pattern, operand replacement, target d) {
    substitute(pattern, replacement, d, "gsub", std::nullopt);
  }

  void gsub_limit(operand pattern, operand replacement, target d, number limit) {
    substitute(pattern, replacement, d, "gsub", limit);
  }

  void sub(operand pattern, operand replacement, target d) {
    substitute(pattern, replacement, d, "sub", std::nullopt);
  }

  // gsub with the default limit or the given one, or sub.
  void substitute(const operand& pattern, const operand& replacement, target d,
                  const std::string& function, std::optional<int> limit) {
    const bool first_only = function == "sub";
    const std::string what = function + "(" + describe(pattern) + ", " + describe(replacement) +
                             ", " + name(d) + (limit ? ", " + std::to_string(*limit) : "") + ")";
    trace_.push_back(what);

    // The model substitutes in a copy, so an expected failure leaves model_ untouched. The pattern
    // and replacement are read from model_ and stay stable even if one of them is slot d.
    std::string m = model_[d.index];
    int want = 0;
    const outcome o = model_step([&] {
      const std::string p = model_string(pattern);
      const std::string r = model_string(replacement);
      want = first_only ? reference::sub(p, r, m)
             : limit    ? reference::gsub(p, r, m, *limit)
                        : reference::gsub(p, r, m);
    });
    if (o == outcome::skip) {
      return;
    }
    string t1;
    string t2;
    int got = 0;
    if (library_step(o, [&] {
          // These are references. If the pattern or the replacement is slot d, the library
          // receives the string that it is about to change as an argument too, and must still give
          // the result that the model computed from separate copies.
          const string& p = lib_string(pattern, t1);
          const string& r = lib_string(replacement, t2);
          got = first_only ? lexiweft::sub(p, r, lib(d))
                : limit    ? lexiweft::gsub(p, r, lib(d), *limit)
                           : lexiweft::gsub(p, r, lib(d));
        })) {
      expect_equal(got, want, what + " result");
      model_[d.index] = std::move(m);
      // A call that substitutes nothing must leave the buffer alone, while a single substitution
      // requires a new one. The count comes from the model and has just been found equal to the
      // library's.
      fates_[d.index] = want > 0 ? fate::replaced : fate::kept;
    }
  }

  void substr(target d, slot a, number pos) { substring_of(d, a, 0, pos, std::nullopt); }

  void substr_count(target d, slot a, number pos, number n) { substring_of(d, a, 0, pos, n); }

  void substr_repeated(target d, slot a, raw repeats, number pos) {
    substring_of(d, a, repeats, pos, std::nullopt);
  }

  void substr_repeated_count(target d, slot a, raw repeats, number pos, number n) {
    substring_of(d, a, repeats, pos, n);
  }

  // substr of slot a repeated 1 + `more` times: slots stay short, and this
  // makes subjects long enough for the default maximum count to cut them.
  void substring_of(target d, slot a, raw more, number pos, std::optional<int> n) {
    // A `more` of 0 gives the slot's own contents and 3 gives them four times over. The products
    // below are made outside model_step, so slot_cap and the range of `more` must keep them within
    // what both sides accept: an exception there is not turned into an outcome.
    const int repeats = 1 + more;
    const string s = lib(a) * repeats;
    const std::string m = reference::times(model(a), repeats);
    const std::string what = "substr(" + name(a) +
                             (repeats > 1 ? " * " + std::to_string(repeats) : "") + ", " +
                             std::to_string(pos) + (n ? ", " + std::to_string(*n) : "") + ")";
    // The two forms are called separately, not with a default filled in here, so that the
    // library's own default count is compared with that of the model.
    if (n) {
      make(
          d, what, [&] { return lexiweft::substr(s, pos, *n); },
          [&] { return reference::substr(m, pos, *n); });
    } else {
      make(
          d, what, [&] { return lexiweft::substr(s, pos); },
          [&] { return reference::substr(m, pos); });
    }
  }

  // ---- the forms with the standard library's types and with characters ----

  // The bytes of a view argument: the text, its NUL and "after", cut to
  // the first n.
  static std::string view_bytes(const char* text, raw n) {
    // For the text ab the full bytes are ab, a NUL and after, eight in all. A size of 1 gives a, a
    // size of 4 gives ab, the NUL and a, and a size of 20 gives all eight, since substr cuts the
    // count to what is there. A null text counts as empty.
    std::string bytes = text != nullptr ? text : "";
    bytes += '\0';
    bytes += "after";
    return bytes.substr(0, n);
  }

  // The library's view of those bytes: straight into the text, which need
  // not end there, when it is long enough; else a view of `holder`.
  [[nodiscard]] std::string_view lib_view(const text& t, raw n, std::string& holder) const {
    const char* bytes = lib_text(t);
    // With the text hello and a size of 3, the view is hel with lo right behind it. A library that
    // read on to the NUL instead of stopping at the view's size would give a different result.
    if (bytes != nullptr && n <= std::strlen(bytes)) {
      return {bytes, n};
    }
    // The view then points into `holder`, so the caller has to declare it outside the call and
    // keep it unchanged for as long as the view is used.
    holder = view_bytes(bytes, n);
    return holder;
  }

  static std::string describe_view(const text& t, raw n) {
    return "std::string_view(" + describe(t) + " \"\\0after\", " + std::to_string(n) + ")";
  }

  void construct_view(target d, text t, raw n) {
    std::string holder;
    make(
        d, "string(" + describe_view(t, n) + ")",
        [&] {
          const std::string_view view = lib_view(t, n, holder);
          string from_view(view);
          const string from_std_string{std::string(view)};
          // The value returned to make is the one built from the view. This comparison ties the
          // constructor from std::string to it, so one check against the model covers both.
          if (from_view != from_std_string) {
            fail("a string from a std::string differs from one from its view");
          }
          return from_view;
        },
        [&] { return reference::from_bytes(view_bytes(model_text(t), n)); });
  }

  void view_of(slot a) {
    trace_.push_back("std::string_view v = " + name(a) + "; " + name(a) + ".empty()");
    const std::string_view v = lib(a);
    if (v.data() != lib(a)() || v.size() != model(a).size()) {
      fail("the view of " + name(a) + " is not its contents");
    }
    expect_equal(lib(a).empty() ? 1 : 0, model(a).empty() ? 1 : 0, name(a) + ".empty()");
  }

  void compare_view(slot a, relation r, text t, raw n) {
    const std::string view_name = describe_view(t, n);
    trace_.push_back(name(a) + spelled(r) + view_name + ", and reversed, and as std::string");
    std::string holder;
    const std::string_view view = lib_view(t, n, holder);
    const std::string as_std_string(view);
    const std::string bytes = view_bytes(model_text(t), n);
    // The reversed form needs an expected value of its own, because exchanging the sides turns `<`
    // into `>`. The std::string forms reuse both values: the same bytes must compare alike whether
    // they come as a view or as a std::string.
    const int want = reference::holds_against_view(r, model(a), bytes);
    const int want_reversed = reference::view_holds(r, bytes, model(a));
    expect_equal(apply(r, lib(a), view), want, name(a) + spelled(r) + view_name);
    expect_equal(apply(r, view, lib(a)), want_reversed, view_name + spelled(r) + name(a));
    expect_equal(apply(r, lib(a), as_std_string), want, name(a) + spelled(r) + "std::string");
    expect_equal(apply(r, as_std_string, lib(a)), want_reversed,
                 "std::string" + spelled(r) + name(a));
  }

  void plus_character(target d, slot a, character c) {
    make(
        d, name(a) + " + " + describe(c), [&] { return lib(a) + c; },
        [&] { return reference::concatenate(model(a), reference::one_byte(c)); });
  }

  void character_plus(target d, character c, slot a) {
    make(
        d, describe(c) + " + " + name(a), [&] { return c + lib(a); },
        [&] { return reference::concatenate(reference::one_byte(c), model(a)); });
  }

  void index_character(operand subject, character c) {
    trace_.push_back("index(" + describe(subject) + ", " + describe(c) + ")");
    string t1;
    int got = 0;
    library_step(outcome::value, [&] { got = lexiweft::index(lib_string(subject, t1), c); });
    expect_equal(got, reference::index(model_string(subject), reference::one_byte(c)),
                 trace_.back());
  }

  void split_character(operand subject, character c) {
    string t1;
    split_array_checked(
        "split(" + describe(subject) + ", array, " + describe(c) + ")",
        reference::split(model_string(subject), reference::one_byte(c)),
        [&](string*& array) { return lexiweft::split(lib_string(subject, t1), array, c); },
        std::nullopt);
  }

  // An owning split: `call()` gives the vector, which must hold exactly
  // the pieces of the array form.
  template <class Call>
  void split_owning_checked(const std::string& what, const std::vector<std::string>& want,
                            Call&& call) {
    trace_.push_back(what);
    std::vector<string> got;
    library_step(outcome::value, [&] { got = call(); });
    // The sizes must be compared before the loop, which runs to the size of `got` and indexes
    // `want` with it.
    expect_equal(static_cast<long long>(got.size()), static_cast<long long>(want.size()),
                 what + " size");
    for (std::size_t i = 0; i < got.size(); ++i) {
      expect_equal(bytes_of(got[i]), want[i], what + " piece " + std::to_string(i));
    }
  }

  void split_owning(operand subject, operand delimiter) {
    string t1;
    string t2;
    split_owning_checked(
        "split(" + describe(subject) + ", " + describe(delimiter) + ")",
        reference::split_pieces(model_string(subject), model_string(delimiter)),
        [&] { return lexiweft::split(lib_string(subject, t1), lib_string(delimiter, t2)); });
  }

  void split_owning_character(operand subject, character c) {
    string t1;
    split_owning_checked("split(" + describe(subject) + ", " + describe(c) + ")",
                         reference::split_pieces(model_string(subject), reference::one_byte(c)),
                         [&] { return lexiweft::split(lib_string(subject, t1), c); });
  }

  void split_owning_view(operand subject, text t, raw n) {
    std::string holder;
    // The view may point into a slot. That holds through both calls below, since splitting changes
    // no slot.
    const std::string_view view = lib_view(t, n, holder);
    const std::vector<std::string> want = reference::split_pieces(
        model_string(subject), reference::from_bytes(view_bytes(model_text(t), n)));
    string t1;
    split_owning_checked("split(" + describe(subject) + ", " + describe_view(t, n) + ")", want,
                         [&] { return lexiweft::split(lib_string(subject, t1), view); });
    // The std::string made here is gone when the call returns, before any piece is compared. The
    // vector's strings must therefore own their bytes and not refer to the delimiter's.
    split_owning_checked("split(" + describe(subject) + ", std::string(...))", want, [&] {
      return lexiweft::split(lib_string(subject, t1), std::string(view));
    });
  }

  // gsub or sub with a character for the pattern, the replacement or both:
  // the model runs on the texts they stand for, the library as `call`.
  template <class Call>
  void substitute_characters(target d, const std::string& what, const std::string& pattern,
                             const std::string& replacement, std::optional<int> limit,
                             bool first_only, Call&& call) {
    // `limit` and `first_only` pick the model's function and nothing else. `call` must make the
    // library call that matches them, since no check here links the two.
    trace_.push_back(what);
    std::string m = model_[d.index];
    int want = 0;
    const outcome o = model_step([&] {
      want = first_only ? reference::sub(pattern, replacement, m)
             : limit    ? reference::gsub(pattern, replacement, m, *limit)
                        : reference::gsub(pattern, replacement, m);
    });
    if (o == outcome::skip) {
      return;
    }
    int got = 0;
    if (library_step(o, [&] { got = call(); })) {
      expect_equal(got, want, what + " result");
      model_[d.index] = std::move(m);
      fates_[d.index] = want > 0 ? fate::replaced : fate::kept;
    }
  }

  void gsub_character(character pattern, operand replacement, target d) {
    string t1;
    substitute_characters(
        d, "gsub(" + describe(pattern) + ", " + describe(replacement) + ", " + name(d) + ")",
        reference::one_byte(pattern), model_string(replacement), std::nullopt, false,
        [&] { return lexiweft::gsub(pattern, lib_string(replacement, t1), lib(d)); });
  }

  void gsub_to_character(operand pattern, character replacement, target d) {
    string t1;
    substitute_characters(
        d, "gsub(" + describe(pattern) + ", " + describe(replacement) + ", " + name(d) + ")",
        model_string(pattern), reference::one_byte(replacement), std::nullopt, false,
        [&] { return lexiweft::gsub(lib_string(pattern, t1), replacement, lib(d)); });
  }

  void gsub_characters_limit(character pattern, character replacement, target d, number limit) {
    substitute_characters(d,
                          "gsub(" + describe(pattern) + ", " + describe(replacement) + ", " +
                              name(d) + ", " + std::to_string(limit) + ")",
                          reference::one_byte(pattern), reference::one_byte(replacement), limit,
                          false,
                          [&] { return lexiweft::gsub(pattern, replacement, lib(d), limit); });
  }

  void sub_character(character pattern, operand replacement, target d) {
    string t1;
    substitute_characters(
        d, "sub(" + describe(pattern) + ", " + describe(replacement) + ", " + name(d) + ")",
        reference::one_byte(pattern), model_string(replacement), std::nullopt, true,
        [&] { return lexiweft::sub(pattern, lib_string(replacement, t1), lib(d)); });
  }

  void sub_characters(character pattern, character replacement, target d) {
    substitute_characters(
        d, "sub(" + describe(pattern) + ", " + describe(replacement) + ", " + name(d) + ")",
        reference::one_byte(pattern), reference::one_byte(replacement), std::nullopt, true,
        [&] { return lexiweft::sub(pattern, replacement, lib(d)); });
  }

  // Reads a text into slot d with `read_library` call by call until the
  // stream fails, and once more after that, against `read_model`.
  template <class ReadLibrary, class ReadModel>
  void read_all(target d, const text& t, const std::string& what, ReadLibrary&& read_library,
                ReadModel&& read_model) {
    trace_.push_back(what);
    const char* bytes = lib_text(t);
    // The stream keeps its own copy of the bytes. A slot can thus be read back into itself: the
    // input stays the same while lib(d) changes from call to call.
    std::istringstream in(bytes != nullptr ? bytes : "");
    const char* model_bytes = model_text(t);
    const std::string input = model_bytes != nullptr ? model_bytes : "";
    std::string m = model_[d.index];
    std::size_t position = 0;
    bool eof = false;
    bool failed = false;
    for (int call = 1;; ++call) {
      // Taken before the call, so that the loop makes one more call after the stream has reached
      // its end or failed. That last call tests what the library does with a stream that is no
      // longer good.
      const bool good = !eof && !failed;
      const reference::read_result want = read_model(input, position, good);
      read_library(in, lib(d));
      // When the model says that the call assigns nothing, `m` keeps its value, and the library's
      // slot is held to keeping its earlier contents as well.
      if (want.assigned) {
        m = want.value;
      }
      // The state bits of a stream stay set until they are cleared, so what the single calls
      // report is added up before it is compared with eof() and fail().
      eof = eof || want.eof;
      failed = failed || want.fail;
      position = want.position;
      const std::string at = what + ", call " + std::to_string(call);
      expect_equal(bytes_of(lib(d)), m, at);
      expect_equal(in.eof() ? 1 : 0, eof ? 1 : 0, at + ": eof()");
      expect_equal(in.fail() ? 1 : 0, failed ? 1 : 0, at + ": fail()");
      // The position is asked of the buffer, not through tellg(), which returns -1 on a failed
      // stream. The position after a failed read must match too: it shows how many characters the
      // call consumed.
      expect_equal(
          static_cast<long long>(in.rdbuf()->pubseekoff(0, std::ios_base::cur, std::ios_base::in)),
          static_cast<long long>(position), at + ": position");
      if (!good) {
        break;
      }
    }
    model_[d.index] = std::move(m);
    // Reading may reuse the slot's buffer or take a new one, and neither is asked for.
    fates_[d.index] = fate::either;
  }

  void getline(target d, text t, character delimiter) {
    read_all(
        d, t,
        "while (getline(in(" + describe(t) + "), " + name(d) + ", " + describe(delimiter) + "))",
        [&](std::istream& in, string& s) { lexiweft::getline(in, s, delimiter); },
        [&](const std::string& input, std::size_t position, bool good) {
          return reference::get_line(input, position, good, delimiter);
        });
  }

  void read_words(target d, text t) {
    read_all(
        d, t, "while (in(" + describe(t) + ") >> " + name(d) + ")",
        [](std::istream& in, string& s) { in >> s; },
        [](const std::string& input, std::size_t position, bool good) {
          return reference::read_word(input, position, good);
        });
  }

  // ---- the views ----

  void split_view(operand subject, operand delimiter, raw repeats, raw how) {
    walk_view(
        "split_view", subject, delimiter, repeats, how,
        [](auto&& s, auto&& d) {
          // Forwarding keeps a temporary string an rvalue, which is the form that the range has to
          // keep for itself. Passed by its plain name it would arrive as an lvalue, and the form
          // with a kept string would go untested.
          return lexiweft::split_view(std::forward<decltype(s)>(s), std::forward<decltype(d)>(d));
        },
        [](const std::string& s, const std::string& d) { return reference::split_pieces(s, d); },
        [](std::string_view piece) { return std::string(piece); });
  }

  void occurrences(operand subject, operand pattern, raw repeats, raw how) {
    walk_view(
        "occurrences", subject, pattern, repeats, how,
        [](auto&& s, auto&& p) {
          return lexiweft::occurrences(std::forward<decltype(s)>(s), std::forward<decltype(p)>(p));
        },
        [](const std::string& s, const std::string& p) { return reference::occurrences(s, p); },
        [](int position) { return position; });
  }

  // The forms a view's subject and pattern are given in, picked by `how`:
  // its low three bits the pattern's (0 a string, 2 a temporary string that
  // the range keeps, 3 a std::string_view with a NUL and more after the
  // pattern, 4 the pattern's first byte as a char, any other a text), the
  // next two the subject's (1 a text, 2 a temporary string, any other a
  // string), and the rest, times 20, the step at which a second iterator is
  // copied from the first and walked to the end on its own.
  static constexpr int pattern_form(raw how) { return how & 7U; }
  // For `how` = 83 the low three bits are 3, a view as the pattern; 83 >> 3 is 10, whose low two
  // bits are 2, a temporary string as the subject; and 83 >> 5 is 2, so the iterator is copied at
  // step 40.
  static constexpr int subject_form(raw how) { return (how >> 3U) & 3U; }
  static constexpr std::size_t copy_step(raw how) { return std::size_t{20} * (how >> 5U); }

  template <class Make, class Check>
  static void in_forms(raw how, const string& subject, const string& pattern, Make make,
                       Check check) {
    // For the pattern ab this holds ab, a NUL and more, seven bytes in all. The model searches for
    // ab alone, so the library is held to ending a view's pattern at the NUL. The string is
    // declared here so that it outlives the walk of a range that refers to it.
    const std::string with_more = std::string(pattern.view()) + '\0' + "more";
    // The range is made and checked within one expression. A temporary argument lives until that
    // expression ends, so it is still there while `check` walks the range.
    const auto with_pattern = [&](auto&& s) {
      using S = decltype(s);
      switch (pattern_form(how)) {
        case 0:
          return check(make(std::forward<S>(s), pattern));
        case 2:
          return check(make(std::forward<S>(s), string(pattern)));
        case 3:
          return check(make(std::forward<S>(s), std::string_view(with_more)));
        case 4:
          return check(make(std::forward<S>(s), pattern[0]));
        default:
          return check(make(std::forward<S>(s), pattern()));
      }
    };
    switch (subject_form(how)) {
      case 1:
        return with_pattern(subject());
      case 2:
        return with_pattern(string(subject));
      default:
        return with_pattern(subject);
    }
  }

  // Walks the view of the subject repeated 1 + `repeats` times, and a copy
  // of its iterator from a later step, and compares both with the model.
  template <class Make, class Model, class Value>
  void walk_view(const std::string& function, const operand& subject, const operand& pattern,
                 raw repeats, raw how, Make make, Model model, Value value) {
    const int times = 1 + repeats;
    const bool one_byte = pattern_form(how) == 4;
    std::string what = function + "(" + describe(subject) +
                       (times > 1 ? " * " + std::to_string(times) : "") + ", " + describe(pattern) +
                       (one_byte ? "[0]" : "") + "), form " + std::to_string(how & 31U) +
                       ", copied at " + std::to_string(copy_step(how));
    trace_.push_back(what);

    std::string model_subject;
    std::string model_pattern = model_string(pattern);
    if (one_byte) {
      // A pattern given as a character stands for its first byte only: abc becomes a. An empty
      // pattern has no first byte and stays empty.
      model_pattern.resize(std::min<std::size_t>(model_pattern.size(), 1));
    }
    // Both a result that is too long and one that is too big for the model end the operation here,
    // so the library's multiplication below runs only on sizes that the model accepted.
    if (model_step([&] { model_subject = reference::times(model_string(subject), times); }) !=
        outcome::value) {
      return;
    }
    const auto want = model(model_subject, model_pattern);

    string t1;
    string t2;
    // The repeated subject is a local of its own, apart from the slots, and outlives the walk of a
    // range that only refers to it.
    const string lib_subject = lib_string(subject, t1) * times;
    const string& lib_pattern = lib_string(pattern, t2);
    in_forms(how, lib_subject, lib_pattern, make, [&](const auto& range) {
      using walked = std::decay_t<decltype(want)>;
      walked got;
      walked from_copy;
      std::optional<decltype(range.begin())> copy;
      // The second condition ends a walk that never reaches the end. With 3 elements expected it
      // stops once 4 have been collected, and the comparison of sizes below reports the
      // difference.
      for (auto it = range.begin(); it != range.end() && got.size() <= want.size(); ++it) {
        // The copy is taken before the current element is stored, so the first element that it
        // gives is the one at index copy_step. If the range ends sooner, no copy is made and the
        // second walk is left out.
        if (got.size() == copy_step(how)) {
          copy = it;
        }
        got.push_back(value(*it));
      }
      expect_equal(static_cast<long long>(got.size()), static_cast<long long>(want.size()),
                   what + ": the number of elements");
      for (std::size_t i = 0; i < got.size() && i < want.size(); ++i) {
        expect_equal(got[i], want[i], what + ": element " + std::to_string(i));
      }
      if (copy) {
        // The copy starts only after the first iterator has finished its walk. Any position shared
        // between the two would already be at the end, and the copy would miss elements.
        for (auto it = *copy; it != range.end() && from_copy.size() <= want.size(); ++it) {
          from_copy.push_back(value(*it));
        }
        // The offset lies within `want`: a copy exists only if the first walk reached that step,
        // and the number of elements has been found equal by now.
        const walked rest(want.begin() + static_cast<std::ptrdiff_t>(copy_step(how)), want.end());
        if (from_copy != rest) {
          fail(what + ": the copied iterator went another way");
        }
      }
    });
  }

  // ---- building ----

  void concat_texts(target d, text a, text b, text c) {
    make(
        d, "concat({" + describe(a) + ", " + describe(b) + ", " + describe(c) + "})",
        [&] {
          return lexiweft::concat({lib_text(a), lib_text(b), lib_text(c)});
        },
        [&] {
          return reference::concat({reference::text_part(model_text(a)),
                                    reference::text_part(model_text(b)),
                                    reference::text_part(model_text(c))});
        });
  }

  void concat_parts(target d, part a, part b, part c) {
    make(
        d, "concat(" + describe(a) + ", " + describe(b) + ", " + describe(c) + ")",
        [&] {
          return with_parts([](const auto&... p) { return lexiweft::concat(p...); }, a, b, c);
        },
        [&] {
          return reference::concat({model_part(a), model_part(b), model_part(c)});
        });
  }

  void join_slots(target d, raw which, part separator) {
    // For `which` = 22 the first slot is 22 & 3 = 2, and the count is 22 >> 2 = 5, modulo 4 + 1 -
    // 2 = 3, which gives 2: slots 2 and 3. The divisor lets the range end exactly behind the last
    // slot and never go past it. A count of 0 joins an empty range.
    const int first = which & 3;
    const int count = (which >> 2) % (slot_count + 1 - first);
    make(
        d,
        "join(&s" + std::to_string(first) + ", &s" + std::to_string(first) + " + " +
            std::to_string(count) + ", " + describe(separator) + ")",
        [&] {
          const string* begin = lib_.data() + first;
          return with_parts([&](const auto& s) { return lexiweft::join(begin, begin + count, s); },
                            separator);
        },
        [&] {
          const auto begin = model_.begin() + first;
          return reference::join({begin, begin + count}, model_part(separator));
        });
  }

  void join_all_slots(target d, part separator) {
    make(
        d, "join(the four slots, " + describe(separator) + ")",
        [&] {
          return with_parts([&](const auto& s) { return lexiweft::join(lib_, s); }, separator);
        },
        [&] {
          return reference::join({model_.begin(), model_.end()}, model_part(separator));
        });
  }

  void join_views(target d, operand source, raw cut, raw nul, part separator) {
    // The low four bits of `cut` give a width of 1 to 16 and the rest sets how often the source is
    // repeated. For `cut` = 35 the width is 1 + 3 = 4 and there are 1 + 64 * 2 = 129 copies.
    const std::size_t width = 1 + (cut & 15U);
    const std::size_t copies = 1 + std::size_t{64} * (cut >> 4U);
    const std::size_t nul_at = nul & 31U;
    std::string bytes;
    for (std::size_t k = 0; k < copies; ++k) {
      bytes += model_string(source);
    }
    std::vector<std::string> pieces;
    // The last piece may be shorter than the others, and an empty source gives no pieces at all,
    // so that an empty list is joined.
    for (std::size_t at = 0; at < bytes.size(); at += width) {
      std::string piece = bytes.substr(at, width);
      // The NUL overwrites a byte and does not lengthen the piece. Pieces have at most 16 bytes,
      // so a position of 16 or more plants none, and a short last piece may go without one while
      // the others have it.
      if (nul_at < piece.size()) {
        piece[nul_at] = '\0';
      }
      pieces.push_back(std::move(piece));
    }
    // The views point into the strings of `pieces`, which must therefore be complete and stay
    // unchanged from here on.
    const std::vector<std::string_view> views(pieces.begin(), pieces.end());
    const bool as_strings = (nul & 32U) != 0;
    make(
        d,
        "join(" + std::to_string(pieces.size()) + (as_strings ? " std::strings" : " views") +
            " of " + std::to_string(width) + " bytes of " + describe(source) + " with a NUL at " +
            std::to_string(nul_at) + ", " + describe(separator) + ")",
        [&] {
          return with_parts(
              [&](const auto& s) {
                return as_strings ? lexiweft::join(pieces, s) : lexiweft::join(views, s);
              },
              separator);
        },
        [&] {
          std::vector<std::string> cut_at_nul;
          // The library is held to ending each piece at its first NUL, in views and std::strings
          // alike. Without a NUL, find gives npos and substr keeps the whole piece.
          for (const std::string& piece : pieces) {
            cut_at_nul.push_back(piece.substr(0, piece.find('\0')));
          }
          return reference::join(cut_at_nul, model_part(separator));
        });
  }

  void join_texts(target d, text a, text b, part separator) {
    make(
        d,
        "join(std::vector<const char*>{" + describe(a) + ", " + describe(b) + "}, " +
            describe(separator) + ")",
        [&] {
          const std::vector<const char*> texts = {lib_text(a), lib_text(b)};
          return with_parts([&](const auto& s) { return lexiweft::join(texts, s); }, separator);
        },
        [&] {
          return reference::join(
              {reference::text_part(model_text(a)), reference::text_part(model_text(b))},
              model_part(separator));
        });
  }

  // Joins the pieces of a split, as a caller puts them back together.
  void join_split(target d, operand subject, operand delimiter, part separator) {
    // The model splits once, before make, and its pieces serve only the model's side. The library
    // splits for itself below, so its join works on the strings that its own split made.
    const reference::split_result pieces =
        reference::split(model_string(subject), model_string(delimiter));
    make(
        d,
        "join of the pieces of split(" + describe(subject) + ", array, " + describe(delimiter) +
            ") with " + describe(separator),
        [&] {
          string t1;
          string t2;
          string* array = nullptr;
          const int count =
              lexiweft::split(lib_string(subject, t1), array, lib_string(delimiter, t2));
          // Takes over the array at once, so that it is released with delete[] even when join
          // throws std::length_error, which may be the expected outcome here.
          const std::unique_ptr<string[]> owned(array);
          // Only the first `count` elements are pieces. Joining the array to its full size could
          // add empty strings, and with them further separators.
          return with_parts([&](const auto& s) { return lexiweft::join(array, array + count, s); },
                            separator);
        },
        [&] {
          const auto begin = pieces.array.begin();
          return reference::join({begin, begin + pieces.count}, model_part(separator));
        });
  }

  // An append to builder b, which returns the builder; when it fails, the
  // builder keeps its contents.
  template <class Append>
  void build(builder b, const std::string& what, const part& p, Append&& append) {
    trace_.push_back(what);
    // The model appends to a copy. If the result is too long, built_ keeps its old bytes, and
    // check_all then holds the library's builder to the same contents.
    std::string m = built_[b.index];
    const outcome o = model_step([&] { reference::builder_append(m, model_part(p)); });
    if (o == outcome::skip) {
      return;
    }
    if (library_step(o, [&] {
          // The reference must come through with_parts and the caller's lambda unchanged, because
          // the test below compares its address.
          const lexiweft::string_builder& self = with_parts(append, p);
          if (&self != &lib(b)) {
            fail(what + " did not return a reference to its builder");
          }
        })) {
      built_[b.index] = std::move(m);
    }
  }

  void builder_append(builder b, part p) {
    // The return type is spelled out because a lambda would otherwise return the builder by value.
    // The address would then be that of a copy, and build would report a difference each time.
    build(b, name(b) + ".append(" + describe(p) + ")", p,
          [&](const auto& v) -> const lexiweft::string_builder& { return lib(b).append(v); });
  }

  void builder_add(builder b, part p) {
    build(b, name(b) + " += " + describe(p), p,
          [&](const auto& v) -> const lexiweft::string_builder& { return lib(b) += v; });
  }

  void builder_reserve(builder b, number n) {
    // A negative number wraps round to a huge size: -1 becomes the largest std::size_t. Whether
    // the library must refuse such a size is for the model to say.
    const auto room = static_cast<std::size_t>(n);
    trace_.push_back(name(b) + ".reserve(" + std::to_string(room) + ")");
    const outcome o = model_step([&] { reference::builder_reserve(room); });
    if (o != outcome::skip) {
      // The result can be ignored, as reserving changes no contents in either case. check_all
      // confirms afterwards that the builder still holds what it held.
      library_step(o, [&] { lib(b).reserve(room); });
    }
  }

  void builder_clear(builder b) {
    trace_.push_back(name(b) + ".clear()");
    lib(b).clear();
    built_[b.index].clear();
  }

  void builder_str(target d, builder b) {
    make(
        d, name(b) + ".str()", [&] { return lib(b).str(); }, [&] { return built_[b.index]; });
  }

  void builder_take(target d, builder b) {
    make(
        d, "std::move(" + name(b) + ").str()", [&] { return std::move(lib(b)).str(); },
        [&] { return built_[b.index]; });
    // The model's contents are cleared only after make has read them for the expected value. From
    // here on the library's builder is held to being empty once its string has been taken.
    built_[b.index].clear();
  }

  void builder_copy(builder to, builder from) {
    trace_.push_back(name(to) + " = " + name(from));
    // `to` and `from` may be the same builder. Its contents must then survive the assignment, as
    // they do in the model.
    lib(to) = lib(from);
    built_[to.index] = built_[from.index];
  }

  // Move construction, then move assignment of what it took.
  void builder_move(builder to, builder from) {
    trace_.push_back(name(to) + " = string_builder(std::move(" + name(from) + "))");
    // Going through a separate builder uses both move operations and also covers `to` equal to
    // `from`, where the contents leave the builder and come back.
    lexiweft::string_builder taken(std::move(lib(from)));
    lib(to) = std::move(taken);
    // The same order as on the library's side: take the bytes, empty the source, then fill the
    // target. Emptying the source last would lose the contents when both are the same builder.
    std::string m = std::move(built_[from.index]);
    built_[from.index].clear();
    built_[to.index] = std::move(m);
  }
};

}  // namespace

// Each call starts with a fresh machine, so an input gives the same result whatever ran before it.
// A difference does not come back as a return value, since fail ends the process; false only means
// that the data ended inside an operation.
bool run_program(const std::uint8_t* data, std::size_t size) {
  program_reader in(data, size);
  machine m;
  m.run(in);
  // Shows what a reproducer does without a failure to trigger the account.
  static const bool trace = std::getenv("LEXIWEFT_FUZZ_TRACE") != nullptr;
  // Reached only when both sides agreed to the end, as fail prints its own list of operations and
  // does not return. The environment is looked up once, at the first call, and the answer is kept
  // for later inputs.
  if (trace) {
    m.print_trace();
  }
  return !in.overran();
}

}  // namespace fuzz

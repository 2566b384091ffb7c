// SPDX-License-Identifier: MIT
#include "differential_program.hpp"

#include <lexiweft/string.hpp>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <sstream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "array_probe.hpp"
#include "program_reader.hpp"
#include "reference_model.hpp"

namespace fuzz {

namespace {

using lexiweft::string;

constexpr int slot_count = 4;

// A readable form of bytes for the account of a failure.
std::string quoted(const std::string& bytes) {
  std::string out = "\"";
  for (const char c : bytes) {
    const auto u = static_cast<unsigned char>(c);
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (u >= 0x20 && u < 0x7F) {
      out += c;
    } else {
      std::array<char, 8> hex{};
      (void)std::snprintf(hex.data(), hex.size(), "\\x%02X", u);
      out += hex.data();
    }
  }
  return out + "\"";
}

std::string bytes_of(const string& s) { return {s(), std::strlen(s())}; }

// What the model says an operation does.
enum class outcome { value, length_error, skip };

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

class machine {
 public:
  machine() {
    const std::array<const char*, slot_count> initial = {"", "Hello World.",
                                                         R"(d:\prog\kestro\str)", " \t ab \r\n"};
    for (int i = 0; i < slot_count; ++i) {
      lib_[i] = initial[i];
      model_[i] = initial[i];
    }
  }

  void run(program_reader& in) {
    while (!in.done()) {
      step(in);
    }
  }

  void print_trace() const {
    for (const std::string& line : trace_) {
      (void)std::fprintf(stderr, "%s\n", line.c_str());
    }
  }

 private:
  // How an operation may treat the buffer of the slot it changes in place.
  enum class fate { kept, replaced, either };

  // A text argument: the library gets a pointer into its own slots where
  // the program says so, the model the same bytes from its slots.
  struct text_arg {
    int kind = 0;
    int slot = 0;
    int pos = 0;
    std::string literal;
  };

  // A `const string&` argument: a slot, or a temporary made from a text.
  struct string_arg {
    bool is_slot = true;
    int slot = 0;
    text_arg text;
  };

  std::array<string, slot_count> lib_;
  std::array<std::string, slot_count> model_;
  std::vector<std::string> trace_;

  // ---- reading arguments ----

  static text_arg read_text(program_reader& in) {
    text_arg t;
    const int b = in.byte();
    t.kind = b & 3;
    t.slot = (b >> 2) & 3;
    if (t.kind == 0) {
      t.literal = in.literal();
    } else if (t.kind == 2) {
      t.pos = in.integer();
    }
    return t;
  }

  static string_arg read_string(program_reader& in) {
    string_arg a;
    const int b = in.byte();
    a.is_slot = (b & 1) == 0;
    a.slot = (b >> 1) & 3;
    if (!a.is_slot) {
      a.text = read_text(in);
    }
    return a;
  }

  [[nodiscard]] const char* lib_text(const text_arg& t) const {
    switch (t.kind) {
      case 0:
        return t.literal.c_str();
      case 1:
        return nullptr;
      case 2:
        return lib_[t.slot](t.pos);
      default:
        return lib_[t.slot]();
    }
  }

  [[nodiscard]] const char* model_text(const text_arg& t) const {
    switch (t.kind) {
      case 0:
        return t.literal.c_str();
      case 1:
        return nullptr;
      case 2: {
        const std::string& s = model_[t.slot];
        const auto length = static_cast<int>(s.size());
        return s.c_str() + std::clamp(t.pos, 0, length);
      }
      default:
        return model_[t.slot].c_str();
    }
  }

  static std::string describe(const text_arg& t) {
    switch (t.kind) {
      case 0:
        return quoted(t.literal);
      case 1:
        return "nullptr";
      case 2:
        return "s" + std::to_string(t.slot) + "(" + std::to_string(t.pos) + ")";
      default:
        return "s" + std::to_string(t.slot) + "()";
    }
  }

  static std::string describe(const string_arg& a) {
    return a.is_slot ? "s" + std::to_string(a.slot) : "string(" + describe(a.text) + ")";
  }

  // The model's bytes for a string argument, as the call sees them.
  [[nodiscard]] std::string model_string(const string_arg& a) const {
    if (a.is_slot) {
      return model_[a.slot];
    }
    const char* t = model_text(a.text);
    return t != nullptr ? t : "";
  }

  // The library's string argument; `temporary` holds it when it is made
  // from a text, as a call with a text argument would make it.
  const string& lib_string(const string_arg& a, string& temporary) const {
    if (a.is_slot) {
      return lib_[a.slot];
    }
    temporary = string(lib_text(a.text));
    return temporary;
  }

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
    std::abort();
  }

  void expect_equal(const std::string& got, const std::string& want, const std::string& what) {
    if (got != want) {
      fail(what + ": got " + quoted(got) + ", expected " + quoted(want));
    }
  }

  void expect_equal(long long got, long long want, const std::string& what) {
    if (got != want) {
      fail(what + ": got " + std::to_string(got) + ", expected " + std::to_string(want));
    }
  }

  // Runs the library's side of an operation whose model outcome is known;
  // true when it produced a value to compare.
  template <class F>
  bool library_step(outcome expected, F&& step) {
    try {
      std::forward<F>(step)();
    } catch (const std::length_error&) {
      if (expected == outcome::length_error) {
        return false;
      }
      fail("unexpected std::length_error");
    } catch (const std::exception& e) {
      fail(std::string("unexpected exception: ") + e.what());
    }
    if (expected == outcome::length_error) {
      fail("expected std::length_error");
    }
    return true;
  }

  void check_slot(int i) {
    const string& s = lib_[i];
    const std::string& m = model_[i];
    const char* p = s();
    if (p == nullptr) {
      fail("s" + std::to_string(i) + "() is null");
    }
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
  }

  // ---- the operations ----

  // What each slot's buffer may do in the operation under way. A slot that
  // the operation does not change must keep its buffer.
  std::array<fate, slot_count> fates_{};

  void step(program_reader& in) {
    std::array<const char*, slot_count> before{};
    for (int i = 0; i < slot_count; ++i) {
      before[i] = lib_[i]();
    }
    fates_.fill(fate::kept);
    operation(in, before);

    check_all();
    for (int i = 0; i < slot_count; ++i) {
      const bool same = lib_[i]() == before[i];
      if (fates_[i] == fate::kept && !same) {
        fail("the buffer of s" + std::to_string(i) + " was replaced, not kept");
      }
      if (fates_[i] == fate::replaced && same) {
        fail("the buffer of s" + std::to_string(i) + " was kept, not replaced");
      }
    }
    for (int i = 0; i < slot_count; ++i) {
      if (model_[i].size() > slot_cap) {
        lib_[i] = string();
        model_[i].clear();
      }
    }
  }

  // An operation that makes a new value: computed by both sides, compared,
  // and stored into slot d.
  template <class L, class M>
  void make(int d, const std::string& what, L&& lib_op, M&& model_op) {
    trace_.push_back("s" + std::to_string(d) + " = " + what);
    std::string m;
    const outcome o = model_step([&] { m = model_op(); });
    if (o == outcome::skip) {
      return;
    }
    string result;
    if (library_step(o, [&] { result = lib_op(); })) {
      expect_equal(bytes_of(result), m, what);
      lib_[d] = std::move(result);
      model_[d] = std::move(m);
      fates_[d] = fate::either;
    }
  }

  // An operation that changes slot d in place and returns a reference to
  // it. When it fails, the slot must be as it was, buffer included.
  template <class L, class M>
  void change(int d, const std::string& what, L&& lib_op, M&& model_op, fate expected) {
    trace_.push_back(what);
    std::string m = model_[d];
    const outcome o = model_step([&] { model_op(m); });
    if (o == outcome::skip) {
      return;
    }
    if (library_step(o, [&] {
          const string& self = lib_op();
          if (&self != &lib_[d]) {
            fail(what + " did not return a reference to its object");
          }
        })) {
      model_[d] = std::move(m);
      fates_[d] = expected;
    }
  }

  void operation(program_reader& in, const std::array<const char*, slot_count>& before) {
    const int code = in.byte() % 25;
    const int d = in.slot();
    const std::string sd = "s" + std::to_string(d);
    switch (code) {
      case 0:
        make(
            d, "string()", [] { return string(); }, [] { return reference::make_empty(); });
        break;
      case 1: {
        const char c = in.character();
        const int n = in.integer();
        make(
            d, "string(" + quoted(std::string(1, c)) + ", " + std::to_string(n) + ")",
            [&] { return string(c, n); }, [&] { return reference::make_repeated(c, n); });
        break;
      }
      case 2: {
        const text_arg t = read_text(in);
        const int m = in.integer();
        make(
            d, "string(" + describe(t) + ", " + std::to_string(m) + ")",
            [&] { return string(lib_text(t), m); },
            [&] { return reference::make_repeated(model_text(t), m); });
        break;
      }
      case 3: {
        const int a = in.slot();
        const int m = in.integer();
        make(
            d, "string(s" + std::to_string(a) + ", " + std::to_string(m) + ")",
            [&] { return string(lib_[a], m); },
            [&] { return reference::make_repeated(model_[a], m); });
        break;
      }
      case 4:
        move_construct(d, in.slot(), before);
        break;
      case 5: {
        const int a = in.slot();
        change(
            d, sd + " = s" + std::to_string(a),
            [&]() -> const string& { return lib_[d] = lib_[a]; },
            [&](std::string& m) { reference::assign(m, model_[a]); }, fate::replaced);
        break;
      }
      case 6:
        move_assign(d, in.slot(), before);
        break;
      case 7: {
        const text_arg t = read_text(in);
        change(
            d, sd + " = " + describe(t), [&]() -> const string& { return lib_[d] = lib_text(t); },
            [&](std::string& m) { reference::assign(m, model_text(t)); }, fate::replaced);
        break;
      }
      case 8: {
        const char c = in.character();
        change(
            d, sd + " = " + quoted(std::string(1, c)) + "[0]",
            [&]() -> const string& { return lib_[d] = c; },
            [&](std::string& m) { reference::assign(m, c); }, fate::replaced);
        break;
      }
      case 9: {
        const char c = in.character();
        change(
            d, sd + " += " + quoted(std::string(1, c)) + "[0]",
            [&]() -> const string& { return lib_[d] += c; },
            [&](std::string& m) { reference::append(m, c); }, fate::replaced);
        break;
      }
      case 10: {
        const text_arg t = read_text(in);
        change(
            d, sd + " += " + describe(t), [&]() -> const string& { return lib_[d] += lib_text(t); },
            [&](std::string& m) { reference::append(m, model_text(t)); }, fate::replaced);
        break;
      }
      case 11: {
        const string_arg a = read_string(in);
        string temporary;
        change(
            d, sd + " += " + describe(a),
            [&]() -> const string& { return lib_[d] += lib_string(a, temporary); },
            [&](std::string& m) { reference::append(m, model_string(a)); }, fate::replaced);
        break;
      }
      case 12:
        join(d, in);
        break;
      case 13: {
        const int a = in.slot();
        const int n = in.integer();
        make(
            d, "s" + std::to_string(a) + " * " + std::to_string(n), [&] { return lib_[a] * n; },
            [&] { return reference::times(model_[a], n); });
        break;
      }
      case 14: {
        const int n = in.integer();
        change(
            d, sd + " *= " + std::to_string(n), [&]() -> const string& { return lib_[d] *= n; },
            [&](std::string& m) { reference::times_assign(m, n); }, fate::replaced);
        break;
      }
      case 15:
        substring(d, in);
        break;
      case 16:
        letter_case(d, in);
        break;
      case 17:
        justify(d, in);
        break;
      case 18:
        compare(in);
        break;
      case 19:
        access(d, in.integer());
        break;
      case 20:
        find(in);
        break;
      case 21:
        split(d, in);
        break;
      case 22:
      case 23:
        substitute(d, code == 23, in);
        break;
      default:
        substring_of(d, in);
        break;
    }
  }

  void move_construct(int d, int a, const std::array<const char*, slot_count>& before) {
    trace_.push_back("string t(std::move(s" + std::to_string(a) + ")); s" + std::to_string(d) +
                     " = std::move(t)");
    string moved(std::move(lib_[a]));
    std::string m = std::move(model_[a]);
    model_[a].clear();
    if (moved() != before[a]) {
      fail("move construction did not take over the buffer");
    }
    check_slot(a);
    lib_[d] = std::move(moved);
    model_[d] = std::move(m);
    fates_[a] = fate::either;
    fates_[d] = fate::either;
  }

  void move_assign(int d, int a, const std::array<const char*, slot_count>& before) {
    trace_.push_back("s" + std::to_string(d) + " = std::move(s" + std::to_string(a) + ")");
    string& target = lib_[d];
    target = std::move(lib_[a]);
    if (a == d) {
      return;
    }
    if (target() != before[a]) {
      fail("move assignment did not take over the buffer");
    }
    model_[d] = std::move(model_[a]);
    model_[a].clear();
    fates_[a] = fate::either;
    fates_[d] = fate::either;
  }

  void join(int d, program_reader& in) {
    const int form = in.byte() % 3;
    const int a = in.slot();
    const std::string sa = "s" + std::to_string(a);
    if (form == 0) {
      const text_arg t = read_text(in);
      make(
          d, sa + " + " + describe(t), [&] { return lib_[a] + lib_text(t); },
          [&] { return reference::join(model_[a], model_text(t)); });
    } else if (form == 1) {
      const text_arg t = read_text(in);
      make(
          d, describe(t) + " + " + sa, [&] { return lib_text(t) + lib_[a]; },
          [&] { return reference::join(model_text(t), model_[a]); });
    } else {
      const string_arg b = read_string(in);
      string temporary;
      make(
          d, sa + " + " + describe(b), [&] { return lib_[a] + lib_string(b, temporary); },
          [&] { return reference::join(model_[a], model_string(b)); });
    }
  }

  void substring(int d, program_reader& in) {
    const int form = in.byte() % 6;
    const int a = in.slot();
    const int x = in.integer();
    const string& s = lib_[a];
    const std::string& m = model_[a];
    const std::string sa = "s" + std::to_string(a);
    const std::string xs = std::to_string(x);
    switch (form) {
      case 0:
        make(
            d, sa + ".left(" + xs + ")", [&] { return s.left(x); },
            [&] { return reference::left(m, x); });
        break;
      case 1: {
        const int n = in.integer();
        make(
            d, sa + ".mid(" + xs + ", " + std::to_string(n) + ")", [&] { return s.mid(x, n); },
            [&] { return reference::mid(m, x, n); });
        break;
      }
      case 2:
        make(
            d, sa + ".right(" + xs + ")", [&] { return s.right(x); },
            [&] { return reference::right(m, x); });
        break;
      case 3:
        make(
            d, "left(" + sa + ", " + xs + ")", [&] { return lexiweft::left(s, x); },
            [&] { return reference::left(m, x); });
        break;
      case 4: {
        const int n = in.integer();
        make(
            d, "mid(" + sa + ", " + xs + ", " + std::to_string(n) + ")",
            [&] { return lexiweft::mid(s, x, n); }, [&] { return reference::mid(m, x, n); });
        break;
      }
      default:
        make(
            d, "right(" + sa + ", " + xs + ")", [&] { return lexiweft::right(s, x); },
            [&] { return reference::right(m, x); });
        break;
    }
  }

  void letter_case(int d, program_reader& in) {
    const int form = in.byte() % 4;
    const int a = in.slot();
    const std::string sd = "s" + std::to_string(d);
    const std::string sa = "s" + std::to_string(a);
    switch (form) {
      case 0:
        change(
            d, sd + ".toupper()", [&]() -> const string& { return lib_[d].toupper(); },
            [](std::string& m) { m = reference::to_upper(m); }, fate::kept);
        break;
      case 1:
        change(
            d, sd + ".tolower()", [&]() -> const string& { return lib_[d].tolower(); },
            [](std::string& m) { m = reference::to_lower(m); }, fate::kept);
        break;
      case 2:
        make(
            d, "toupper(" + sa + ")", [&] { return lexiweft::toupper(lib_[a]); },
            [&] { return reference::to_upper(model_[a]); });
        break;
      default:
        make(
            d, "tolower(" + sa + ")", [&] { return lexiweft::tolower(lib_[a]); },
            [&] { return reference::to_lower(model_[a]); });
        break;
    }
  }

  void justify(int d, program_reader& in) {
    const int form = in.byte() % 4;
    const int a = in.slot();
    const int type = in.integer();
    const int width = in.integer();
    const int clip = in.integer();
    const string& s = lib_[a];
    const std::string& m = model_[a];
    const std::string sa = "s" + std::to_string(a);
    const std::string args = std::to_string(type) + ", " + std::to_string(width);
    const std::string clip_arg = ", " + std::to_string(clip);
    switch (form) {
      case 0:
        make(
            d, sa + ".justify(" + args + clip_arg + ")",
            [&] { return s.justify(type, width, clip); },
            [&] { return reference::justify(m, type, width, clip); });
        break;
      case 1:
        make(
            d, sa + ".justify(" + args + ")", [&] { return s.justify(type, width); },
            [&] { return reference::justify(m, type, width, 0); });
        break;
      case 2:
        make(
            d, "justify(" + sa + ", " + args + clip_arg + ")",
            [&] { return lexiweft::justify(s, type, width, clip); },
            [&] { return reference::justify(m, type, width, clip); });
        break;
      default:
        make(
            d, "justify(" + sa + ", " + args + ")",
            [&] { return lexiweft::justify(s, type, width); },
            [&] { return reference::justify(m, type, width, 0); });
        break;
    }
  }

  template <class L, class R>
  static int apply(reference::relation r, const L& lhs, const R& rhs) {
    switch (r) {
      case reference::relation::eq:
        return lhs == rhs;
      case reference::relation::ne:
        return lhs != rhs;
      case reference::relation::lt:
        return lhs < rhs;
      case reference::relation::gt:
        return lhs > rhs;
      case reference::relation::le:
        return lhs <= rhs;
      default:
        return lhs >= rhs;
    }
  }

  void compare(program_reader& in) {
    static constexpr std::array<const char*, 6> names = {"==", "!=", "<", ">", "<=", ">="};
    const int form = in.byte() % 18;
    const auto r = static_cast<reference::relation>(form % 6);
    const std::string op = std::string(" ") + names[form % 6] + " ";
    const int a = in.slot();
    const std::string sa = "s" + std::to_string(a);
    if (form < 6) {
      const text_arg t = read_text(in);
      trace_.push_back(sa + op + describe(t));
      expect_equal(apply(r, lib_[a], lib_text(t)), reference::holds(r, model_[a], model_text(t)),
                   trace_.back());
    } else if (form < 12) {
      const text_arg t = read_text(in);
      trace_.push_back(describe(t) + op + sa);
      expect_equal(apply(r, lib_text(t), lib_[a]), reference::holds(r, model_text(t), model_[a]),
                   trace_.back());
    } else {
      const int b = in.slot();
      trace_.push_back(sa + op + "s" + std::to_string(b));
      expect_equal(apply(r, lib_[a], lib_[b]), reference::holds(r, model_[a], model_[b]),
                   trace_.back());
    }
  }

  void access(int a, int pos) {
    const std::string sa = "s" + std::to_string(a);
    trace_.push_back(sa + "(" + std::to_string(pos) + "), " + sa + "[" + std::to_string(pos) +
                     "], std::cout << " + sa);
    const string& s = lib_[a];
    const char* t = s(pos);
    const auto length = static_cast<int>(model_[a].size());
    if (t != s() + std::clamp(pos, 0, length)) {
      fail(sa + "(" + std::to_string(pos) + ") does not point into its buffer");
    }
    expect_equal(s[pos], reference::at(model_[a], pos), sa + "[" + std::to_string(pos) + "]");
    std::ostringstream out;
    out << s;
    expect_equal(out.str(), model_[a], "std::ostream << " + sa);
  }

  void find(program_reader& in) {
    const string_arg subject = read_string(in);
    const string_arg pattern = read_string(in);
    trace_.push_back("index(" + describe(subject) + ", " + describe(pattern) + ")");
    string t1;
    string t2;
    int got = 0;
    library_step(outcome::value,
                 [&] { got = lexiweft::index(lib_string(subject, t1), lib_string(pattern, t2)); });
    expect_equal(got, reference::index(model_string(subject), model_string(pattern)),
                 trace_.back());
  }

  void split(int d, program_reader& in) {
    const string_arg subject = read_string(in);
    const string_arg delimiter = read_string(in);
    const int keep = in.byte();
    const std::string what = "split(" + describe(subject) + ", array, " + describe(delimiter) + ")";
    trace_.push_back(what);
    const reference::split_result want =
        reference::split(model_string(subject), model_string(delimiter));

    string t1;
    string t2;
    string not_an_array;
    string* array = &not_an_array;
    int count = 0;
    library_step(outcome::value, [&] {
      const string& s = lib_string(subject, t1);
      const string& delim = lib_string(delimiter, t2);
      array_probe::start();
      count = lexiweft::split(s, array, delim);
      array_probe::stop();
    });
    if (array == &not_an_array) {
      fail(what + " did not set the array");
    }
    expect_equal(count, want.count, what + " result");
    // Without the probe only the pieces are known to lie inside the array.
    std::size_t n = static_cast<std::size_t>(count);
    if (array_probe::sees_library_arrays) {
      n = array_probe::elements(array, sizeof(string));
      expect_equal(static_cast<long long>(n), static_cast<long long>(want.array.size()),
                   what + " array size");
    }
    for (std::size_t i = 0; i < n; ++i) {
      expect_equal(bytes_of(array[i]), want.array[i], what + " element " + std::to_string(i));
    }
    // Keep a piece, so that later operations work on what split made.
    if ((keep & 1) != 0) {
      const auto i = static_cast<std::size_t>(keep >> 1) % n;
      trace_.push_back("s" + std::to_string(d) + " = array[" + std::to_string(i) + "]");
      lib_[d] = array[i];
      model_[d] = want.array[i];
      fates_[d] = fate::replaced;
    }
    delete[] array;
  }

  void substitute(int d, bool first_only, program_reader& in) {
    const string_arg pattern = read_string(in);
    const string_arg replacement = read_string(in);
    const int form = in.byte();
    const int limit = in.integer();
    const bool default_limit = (form & 1) != 0;
    const std::string sd = "s" + std::to_string(d);
    const std::string what = std::string(first_only ? "sub(" : "gsub(") + describe(pattern) + ", " +
                             describe(replacement) + ", " + sd +
                             (first_only || default_limit ? "" : ", " + std::to_string(limit)) +
                             ")";
    trace_.push_back(what);

    std::string m = model_[d];
    int want = 0;
    const outcome o = model_step([&] {
      const std::string p = model_string(pattern);
      const std::string r = model_string(replacement);
      want = first_only      ? reference::sub(p, r, m)
             : default_limit ? reference::gsub(p, r, m)
                             : reference::gsub(p, r, m, limit);
    });
    if (o == outcome::skip) {
      return;
    }
    string t1;
    string t2;
    int got = 0;
    if (library_step(o, [&] {
          const string& p = lib_string(pattern, t1);
          const string& r = lib_string(replacement, t2);
          got = first_only      ? lexiweft::sub(p, r, lib_[d])
                : default_limit ? lexiweft::gsub(p, r, lib_[d])
                                : lexiweft::gsub(p, r, lib_[d], limit);
        })) {
      expect_equal(got, want, what + " result");
      model_[d] = std::move(m);
      fates_[d] = want > 0 ? fate::replaced : fate::kept;
    }
  }

  // Slots stay short, so substr may also take a slot repeated up to 256
  // times: long enough for its default maximum count to cut the result.
  void substring_of(int d, program_reader& in) {
    const int form = in.byte();
    const int a = in.slot();
    const int repeats = (form & 2) != 0 ? in.byte() + 1 : 1;
    const int pos = in.integer();
    const string s = lib_[a] * repeats;
    const std::string m = reference::times(model_[a], repeats);
    const std::string head = "substr(s" + std::to_string(a) +
                             (repeats > 1 ? " * " + std::to_string(repeats) : "") + ", " +
                             std::to_string(pos);
    if ((form & 1) == 0) {
      make(
          d, head + ")", [&] { return lexiweft::substr(s, pos); },
          [&] { return reference::substr(m, pos); });
    } else {
      const int n = in.integer();
      make(
          d, head + ", " + std::to_string(n) + ")", [&] { return lexiweft::substr(s, pos, n); },
          [&] { return reference::substr(m, pos, n); });
    }
  }
};

}  // namespace

void run_program(const std::uint8_t* data, std::size_t size) {
  program_reader in(data, size);
  machine m;
  m.run(in);
  // Shows what a reproducer does without a failure to trigger the account.
  static const bool trace = std::getenv("LEXIWEFT_FUZZ_TRACE") != nullptr;
  if (trace) {
    m.print_trace();
  }
}

}  // namespace fuzz

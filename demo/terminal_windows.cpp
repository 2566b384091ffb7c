// SPDX-License-Identifier: MIT
// The console on Windows: key events read through the console API with the
// console's line editing, echo and Ctrl-C handling turned off, the console's
// control events, and standard input and output as handles that may just as
// well be pipes or files.

#include "windows_api.hpp"

#include <fcntl.h>
#include <io.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

#include "code_page_437.hpp"
#include "handle_byte_source.hpp"
#include "key_decoder.hpp"
#include "terminal.hpp"
#include "terminal_platform.hpp"

namespace lexiweft_demo::terminal {

namespace {

constexpr wchar_t ctrl_c = 3;

// What raw mode turns off: every key press must reach the program as a key
// event, Ctrl-C included, unechoed and without waiting for Enter, and as
// the key it is rather than as the escape sequence of a terminal.
constexpr DWORD raw_off =
    ENABLE_PROCESSED_INPUT | ENABLE_LINE_INPUT | ENABLE_ECHO_INPUT | ENABLE_VIRTUAL_TERMINAL_INPUT;

// ---- Shared with the control handler, which runs on a thread of its own ----

// Guards the console's input mode and the two flags; a lock without a
// destructor, since a control event can come while the process exits.
SRWLOCK mode_lock = SRWLOCK_INIT;
HANDLE console_input = nullptr;
DWORD user_mode = 0;
DWORD raw_mode = 0;
bool raw_is_on = false;
// Set by a control event that ends the process: from then on the console
// keeps the user's mode.
bool ending = false;

class holding_mode_lock {
 public:
  holding_mode_lock() noexcept { ::AcquireSRWLockExclusive(&mode_lock); }
  ~holding_mode_lock() { ::ReleaseSRWLockExclusive(&mode_lock); }
  holding_mode_lock(const holding_mode_lock&) = delete;
  holding_mode_lock& operator=(const holding_mode_lock&) = delete;
  holding_mode_lock(holding_mode_lock&&) = delete;
  holding_mode_lock& operator=(holding_mode_lock&&) = delete;
};

void enter_raw() noexcept {
  const holding_mode_lock hold;
  if (!ending && ::SetConsoleMode(console_input, raw_mode) != 0) {
    raw_is_on = true;
  }
}

// Ctrl-C as the key press that it is, for the main flow to read at its
// next pause.
void queue_ctrl_c_key() noexcept {
  INPUT_RECORD record{};
  record.EventType = KEY_EVENT;
  record.Event.KeyEvent.bKeyDown = TRUE;
  record.Event.KeyEvent.wRepeatCount = 1;
  record.Event.KeyEvent.wVirtualKeyCode = 'C';
  record.Event.KeyEvent.wVirtualScanCode = 0x2E;  // the C key's
  record.Event.KeyEvent.uChar.UnicodeChar = ctrl_c;
  record.Event.KeyEvent.dwControlKeyState = LEFT_CTRL_PRESSED;
  DWORD written = 0;
  static_cast<void>(::WriteConsoleInputW(console_input, &record, 1, &written));
}

BOOL WINAPI on_control_event(DWORD event) {
  const holding_mode_lock hold;
  if (event == CTRL_C_EVENT && raw_is_on) {
    // With Ctrl-C handling turned off the console sends the key press as a
    // key event; a console that sends the event all the same gets the key
    // back, so that Ctrl-C always ends the run the same way.
    queue_ctrl_c_key();
    return TRUE;
  }
  // Ctrl-Break, the console closing, logoff and shutdown, or Ctrl-C once
  // the console is the user's again: the console is put back, and the
  // system's own handling ends the process.
  ending = true;
  if (raw_is_on) {
    static_cast<void>(::SetConsoleMode(console_input, user_mode));
    raw_is_on = false;
  }
  return FALSE;
}

// ---- The main flow ----

HANDLE output_handle = nullptr;
bool output_on_console = false;
std::optional<handle_byte_source> input;
std::optional<key_decoder> keyboard;

// The C library's name for an error that has one, so that the messages
// read as they do on other systems; the system's own text for the rest.
std::string reason(DWORD error) {
  struct named_error {
    DWORD system;
    int c_library;
  };
  constexpr named_error named[] = {
      {ERROR_INVALID_HANDLE, EBADF},     {ERROR_ACCESS_DENIED, EACCES}, {ERROR_DISK_FULL, ENOSPC},
      {ERROR_HANDLE_DISK_FULL, ENOSPC},  {ERROR_BROKEN_PIPE, EPIPE},    {ERROR_NO_DATA, EPIPE},
      {ERROR_PIPE_NOT_CONNECTED, EPIPE}, {ERROR_WRITE_FAULT, EIO},      {ERROR_READ_FAULT, EIO},
      {ERROR_NOT_ENOUGH_MEMORY, ENOMEM},
  };
  for (const named_error& n : named) {
    if (n.system == error) {
      return std::strerror(n.c_library);
    }
  }
  std::array<char, 256> text{};
  const DWORD length = ::FormatMessageA(
      FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS | FORMAT_MESSAGE_MAX_WIDTH_MASK,
      nullptr, error, 0, text.data(), static_cast<DWORD>(text.size()), nullptr);
  std::string_view message(text.data(), length);
  // One line, ending as the C library's messages do: without a full stop.
  while (!message.empty() && (message.back() == ' ' || message.back() == '.' ||
                              message.back() == '\r' || message.back() == '\n')) {
    message.remove_suffix(1);
  }
  return message.empty() ? "error " + std::to_string(error) : std::string(message);
}

[[noreturn]] void end_with_system_error(const char* what, DWORD error) noexcept {
  end_with_error(what, reason(error).c_str());
}

void clear_console() noexcept {
  CONSOLE_SCREEN_BUFFER_INFO screen{};
  if (::GetConsoleScreenBufferInfo(output_handle, &screen) == 0) {
    end_with_system_error("write error", ::GetLastError());
  }
  // The whole buffer, not only the window, so that no page is left to
  // scroll back to.
  const auto cells = static_cast<DWORD>(std::max<SHORT>(screen.dwSize.X, 0)) *
                     static_cast<DWORD>(std::max<SHORT>(screen.dwSize.Y, 0));
  const COORD home{0, 0};
  DWORD done = 0;
  if (::FillConsoleOutputCharacterW(output_handle, L' ', cells, home, &done) == 0 ||
      ::FillConsoleOutputAttribute(output_handle, screen.wAttributes, cells, home, &done) == 0 ||
      ::SetConsoleCursorPosition(output_handle, home) == 0) {
    end_with_system_error("write error", ::GetLastError());
  }
}

// A console is written in Unicode, so each byte shows as its code page 437
// character whatever the console's own code page; its screen is cleared
// through the API.
void write_to_console(std::string_view bytes) noexcept {
  if (bytes == clear_sequence) {
    clear_console();
    return;
  }
  std::array<wchar_t, 256> characters{};
  while (!bytes.empty()) {
    const std::string_view piece = bytes.substr(0, characters.size());
    bytes.remove_prefix(piece.size());
    std::transform(piece.begin(), piece.end(), characters.begin(), [](char byte) {
      return static_cast<wchar_t>(code_page_437_character(static_cast<unsigned char>(byte)));
    });
    const wchar_t* next = characters.data();
    auto left = static_cast<DWORD>(piece.size());
    while (left > 0) {
      DWORD written = 0;
      if (::WriteConsoleW(output_handle, next, left, &written, nullptr) == 0) {
        end_with_system_error("write error", ::GetLastError());
      }
      if (written == 0) {
        end_with_system_error("write error", ERROR_WRITE_FAULT);
      }
      next += written;
      left -= written;
    }
  }
}

void write_to_file(std::string_view bytes) noexcept {
  while (!bytes.empty()) {
    DWORD written = 0;
    const auto size = static_cast<DWORD>(std::min<std::size_t>(bytes.size(), 1U << 30U));
    if (::WriteFile(output_handle, bytes.data(), size, &written, nullptr) == 0) {
      end_with_system_error("write error", ::GetLastError());
    }
    if (written == 0) {
      end_with_system_error("write error", ERROR_WRITE_FAULT);
    }
    bytes.remove_prefix(written);
  }
}

// ---- Keys from the console ----

// Keys that only change what other keys send.
bool is_modifier(WORD virtual_key) noexcept {
  switch (virtual_key) {
    case VK_SHIFT:
    case VK_CONTROL:
    case VK_MENU:
    case VK_LSHIFT:
    case VK_RSHIFT:
    case VK_LCONTROL:
    case VK_RCONTROL:
    case VK_LMENU:
    case VK_RMENU:
    case VK_LWIN:
    case VK_RWIN:
    case VK_CAPITAL:
    case VK_NUMLOCK:
    case VK_SCROLL:
      return true;
    default:
      return false;
  }
}

bool is_high_surrogate(int unit) noexcept { return unit >= 0xD800 && unit <= 0xDBFF; }
bool is_low_surrogate(int unit) noexcept { return unit >= 0xDC00 && unit <= 0xDFFF; }

// A character beyond U+FFFF comes as two key events, one for each half of
// its UTF-16 form; when the second half is already waiting, the two are
// one key press. A half on its own is a key of its own.
int with_second_half(int first_half) {
  std::array<INPUT_RECORD, 8> waiting{};
  DWORD count = 0;
  if (::PeekConsoleInputW(console_input, waiting.data(), static_cast<DWORD>(waiting.size()),
                          &count) == 0) {
    return first_half;
  }
  for (DWORD i = 0; i < count; ++i) {
    const INPUT_RECORD& record = waiting[i];
    if (record.EventType != KEY_EVENT || record.Event.KeyEvent.bKeyDown == 0) {
      continue;
    }
    const int second_half = record.Event.KeyEvent.uChar.UnicodeChar;
    if (!is_low_surrogate(second_half)) {
      return first_half;
    }
    // Take it, and the key releases before it, which are no keys.
    DWORD taken = 0;
    static_cast<void>(::ReadConsoleInputW(console_input, waiting.data(), i + 1, &taken));
    return 0x10000 + ((first_half - 0xD800) << 10) + (second_half - 0xDC00);
  }
  return first_half;
}

struct keystroke {
  int character = 0;    // 0 for a key without a character code
  int second_code = 0;  // then its scan code, as the console reports it
};

class console_keyboard {
 public:
  // The next code, as the terminal's interface gives it.
  int next_code() {
    if (second_code_due_) {
      second_code_due_ = false;
      return last_.second_code;
    }
    if (repeats_left_ == 0) {
      read_keystroke();
    }
    --repeats_left_;
    second_code_due_ = last_.character == 0;
    return last_.character;
  }

 private:
  // Waits for a key press and keeps it in last_, with the number of times
  // it counts: a key held down may come as one event with a repeat count.
  void read_keystroke() {
    for (;;) {
      INPUT_RECORD record{};
      DWORD count = 0;
      if (::ReadConsoleInputW(console_input, &record, 1, &count) == 0) {
        end_with_system_error("read error", ::GetLastError());
      }
      if (count == 0 || record.EventType != KEY_EVENT) {
        continue;
      }
      const KEY_EVENT_RECORD& key = record.Event.KeyEvent;
      const int character = key.uChar.UnicodeChar;
      if (key.bKeyDown == 0 || (character == 0 && is_modifier(key.wVirtualKeyCode))) {
        continue;
      }
      if (character != 0) {
        last_ = {is_high_surrogate(character) ? with_second_half(character) : character, 0};
      } else {
        last_ = {0, key.wVirtualScanCode != 0 ? key.wVirtualScanCode : key.wVirtualKeyCode};
      }
      repeats_left_ = std::max<WORD>(key.wRepeatCount, 1);
      return;
    }
  }

  keystroke last_;
  WORD repeats_left_ = 0;
  bool second_code_due_ = false;
};

std::optional<console_keyboard> console_keys;

}  // namespace

// ---- The hooks of the shared part ----

void platform::leave_raw() noexcept {
  const holding_mode_lock hold;
  if (raw_is_on) {
    static_cast<void>(::SetConsoleMode(console_input, user_mode));
    raw_is_on = false;
  }
}

void platform::write_out(std::string_view bytes) noexcept {
  if (output_on_console) {
    write_to_console(bytes);
  } else {
    write_to_file(bytes);
  }
}

void platform::end_if_read_failed() noexcept {
  if (input->error() != 0) {
    end_with_system_error("read error", input->error());
  }
}

// A console has no job control: Ctrl-Z is a key like any other.
const char* const keys_usage =
    "  any key   the next page\n"
    "  Ctrl-C    end the demonstration\n";

void prepare_standard_streams() noexcept {
  for (std::FILE* stream : {stdout, stderr}) {
    // A stream without a descriptor has nothing to set.
    const int descriptor = ::_fileno(stream);
    if (descriptor >= 0) {
      static_cast<void>(::_setmode(descriptor, _O_BINARY));
    }
  }
}

session::session() noexcept {
  output_handle = ::GetStdHandle(STD_OUTPUT_HANDLE);
  DWORD output_mode = 0;
  output_on_console = ::GetConsoleMode(output_handle, &output_mode) != 0;
  console_input = ::GetStdHandle(STD_INPUT_HANDLE);
  if (::GetConsoleMode(console_input, &user_mode) == 0) {
    input.emplace(console_input);
    keyboard.emplace(*input);
    return;
  }
  raw_mode = user_mode & ~raw_off;
  console_keys.emplace();
  static_cast<void>(::SetConsoleCtrlHandler(on_control_event, TRUE));
  enter_raw();
}

int read_key() {
  send_unsent();
  if (console_keys) {
    return console_keys->next_code();
  }
  return next_code_or_end(*keyboard);
}

}  // namespace lexiweft_demo::terminal

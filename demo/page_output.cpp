// SPDX-License-Identifier: MIT
#include "page_output.hpp"

#include <algorithm>
#include <array>
#include <cstdio>

#include "code_page_437.hpp"

namespace lexiweft_demo {

// Formats twice: once to measure, once into the page. The measuring pass works on a copy because
// vsnprintf uses up its va_list. Nothing reaches the screen until send_unsent().
void page_output::print(const char* format, std::va_list values) {
  std::va_list measuring;
  va_copy(measuring, values);
  const int length = std::vsnprintf(nullptr, 0, format, measuring);
  va_end(measuring);
  // A formatting error or an empty result leaves the page as it was.
  if (length <= 0) {
    return;
  }
  const std::size_t start = page_.size();
  // vsnprintf writes the terminating NUL too, one past the new end.
  page_.resize(start + static_cast<std::size_t>(length) + 1);
  static_cast<void>(
      std::vsnprintf(&page_[start], static_cast<std::size_t>(length) + 1, format, values));
  page_.pop_back();
}

// Text not yet sent is dropped with the page, so it has to be sent before this call if it is to be
// seen.
void page_output::clear_screen() {
  page_.clear();
  sent_ = 0;
  clear_unsent_ = true;
}

void page_output::redraw() {
  sent_ = 0;
  clear_unsent_ = true;
}

// The pieces are views into page_, so the write callback must not print to this object.
void page_output::send_unsent(void (*write)(std::string_view bytes)) noexcept {
  if (clear_unsent_) {
    clear_unsent_ = false;
    write(clear_);
  }
  std::string_view unsent{page_};
  unsent.remove_prefix(sent_);
  sent_ = page_.size();
  if (form_ == screen_form::page_bytes) {
    if (!unsent.empty()) {
      write(unsent);
    }
    return;
  }
  const auto convert = form_ == screen_form::utf8 ? code_page_437_to_utf8 : code_page_437_to_ascii;
  std::array<char, utf8_bytes_per_byte * 256> converted{};
  while (!unsent.empty()) {
    // Each piece holds at most 256 bytes, so its converted form fits the array: 600 bytes go out
    // as 256, 256 and 88.
    const std::string_view piece = unsent.substr(0, converted.size() / utf8_bytes_per_byte);
    unsent.remove_prefix(piece.size());
    const std::size_t length = convert(piece, converted.data());
    write(std::string_view(converted.data(), length));
  }
}

}  // namespace lexiweft_demo

// SPDX-License-Identifier: MIT
// Texts whose NUL is the last readable byte before a page that may not be
// read: a read past the end of the text faults at once, in a plain build,
// where AddressSanitizer would be needed to see a read into the heap.

#ifndef LEXIWEFT_TESTS_GUARDED_TEXT_HPP
#define LEXIWEFT_TESTS_GUARDED_TEXT_HPP

#include <cstddef>
#include <cstring>
#include <new>
#include <stdexcept>
#include <string>

// WebAssembly has no pages to guard: there no guarded room is made, and
// the tests that need one are left out.
#if defined(_WIN32) || defined(__unix__) || defined(__APPLE__)
#define LEXIWEFT_TEST_GUARD_PAGES 1
#else
#define LEXIWEFT_TEST_GUARD_PAGES 0
#endif

#if LEXIWEFT_TEST_GUARD_PAGES
#if defined(_WIN32)
#ifndef NOMINMAX
#define NOMINMAX
#endif
#ifndef WIN32_LEAN_AND_MEAN
#define WIN32_LEAN_AND_MEAN
#endif
#include <windows.h>
#else
#include <sys/mman.h>
#include <unistd.h>
#endif
#endif

namespace lexiweft_test {

#if LEXIWEFT_TEST_GUARD_PAGES

// Room for texts of up to `most` bytes, followed by a guard page.
class guarded_room {
 public:
  explicit guarded_room(std::size_t most) {
    const std::size_t page = page_size();
    readable_ = (most + 1 + page - 1) / page * page;
    size_ = readable_ + page;
#if defined(_WIN32)
    void* const base = VirtualAlloc(nullptr, size_, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
    DWORD old_protection = 0;
    if (base == nullptr || VirtualProtect(static_cast<char*>(base) + readable_, page, PAGE_NOACCESS,
                                          &old_protection) == 0) {
      throw std::bad_alloc();
    }
#else
    void* const base =
        mmap(nullptr, size_, PROT_READ | PROT_WRITE, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
    if (base == MAP_FAILED) {
      throw std::bad_alloc();
    }
    if (mprotect(static_cast<char*>(base) + readable_, page, PROT_NONE) != 0) {
      munmap(base, size_);
      throw std::bad_alloc();
    }
#endif
    base_ = static_cast<char*>(base);
  }
  guarded_room(const guarded_room&) = delete;
  guarded_room& operator=(const guarded_room&) = delete;
  guarded_room(guarded_room&&) = delete;
  guarded_room& operator=(guarded_room&&) = delete;
  ~guarded_room() {
#if defined(_WIN32)
    VirtualFree(base_, 0, MEM_RELEASE);
#else
    munmap(base_, size_);
#endif
  }

  // A copy of `text`, at most `most` bytes, and its NUL, which ends where
  // the guard page starts. Valid until the next call.
  const char* place(const std::string& text) {
    if (text.size() >= readable_) {
      throw std::length_error("guarded_room: the text does not fit");
    }
    char* const at = base_ + readable_ - text.size() - 1;
    std::memcpy(at, text.c_str(), text.size() + 1);
    return at;
  }

 private:
  static std::size_t page_size() {
#if defined(_WIN32)
    SYSTEM_INFO info;
    GetSystemInfo(&info);
    return info.dwPageSize;
#else
    return static_cast<std::size_t>(sysconf(_SC_PAGESIZE));
#endif
  }

  char* base_ = nullptr;
  std::size_t readable_ = 0;
  std::size_t size_ = 0;
};

#endif

}  // namespace lexiweft_test

#endif  // LEXIWEFT_TESTS_GUARDED_TEXT_HPP

// SPDX-License-Identifier: MIT
// Preloaded into lexiweft-demo by a test, this tcsetattr sends the process
// SIGTERM from inside the first call that puts the user's settings back:
// just before the settings change when LEXIWEFT_TEST_SIGNAL_IN_RESTORE is
// "before", just after it when it is "after". Whichever the instant, the
// terminal must end with the user's settings.

#include <dlfcn.h>
#include <termios.h>

#include <csignal>
#include <cstdlib>
#include <cstring>

namespace {

using tcsetattr_function = int (*)(int, int, const termios*);

volatile std::sig_atomic_t sent = 0;

void send_once_at(const char* instant) {
  const char* const wanted = std::getenv("LEXIWEFT_TEST_SIGNAL_IN_RESTORE");
  if (sent == 0 && wanted != nullptr && std::strcmp(wanted, instant) == 0) {
    sent = 1;
    static_cast<void>(std::raise(SIGTERM));
  }
}

}  // namespace

extern "C" int tcsetattr(int fd, int when, const termios* settings) {
  // NOLINTNEXTLINE(cppcoreguidelines-pro-type-reinterpret-cast): dlsym gives a void*
  static const auto real = reinterpret_cast<tcsetattr_function>(::dlsym(RTLD_NEXT, "tcsetattr"));
  // Raw mode turns line editing off; the call that turns it on restores.
  const bool restoring = (settings->c_lflag & ICANON) != 0;
  if (restoring) {
    send_once_at("before");
  }
  const int result = real(fd, when, settings);
  if (restoring) {
    send_once_at("after");
  }
  return result;
}

// The bell rings on the controlling terminal.
#include "sys/bell.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

namespace sys {

void Bell() {
  // The terminal may be in raw mode and stdout redirected; the controlling
  // terminal is the one that rings.
  int fd = ::open("/dev/tty", O_WRONLY | O_NOCTTY | O_CLOEXEC);
  if (fd >= 0) {
    [[maybe_unused]] auto r = ::write(fd, "\a", 1);
    ::close(fd);
  } else {
    std::fputc('\a', stdout);
    std::fflush(stdout);
  }
}

}  // namespace sys

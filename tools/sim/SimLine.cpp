/*
 * Opens the descriptor the simulator serves, either a named device or the master of a new
 * pseudo-terminal, and sets the line raw so that the tty layer passes bytes unchanged.
 */
#include "SimLine.h"

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <termios.h>
#include <unistd.h>

namespace {

void MakeRaw(int fd) {
  termios t{};
  if (tcgetattr(fd, &t) == 0) {
    cfmakeraw(&t);
    tcsetattr(fd, TCSANOW, &t);
  }
}

} // namespace

bool OpenSimLine(const QString &device, SSimLine *line) {
  if (!device.isEmpty()) {
    line->devicePath = device.toLocal8Bit();
    line->fd = ::open(line->devicePath.constData(), O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (line->fd < 0) {
      std::perror("tcx4611-sim: open");
      return false;
    }
    MakeRaw(line->fd);
    return true;
  }
  const int fd = posix_openpt(O_RDWR | O_NOCTTY);
  if (fd < 0 || grantpt(fd) != 0 || unlockpt(fd) != 0 || !ptsname(fd)) {
    // Reported before the close, which could overwrite errno.
    std::perror("tcx4611-sim: pseudo-terminal");
    if (fd >= 0)
      ::close(fd);
    return false;
  }
  line->fd = fd;
  // ptsname returns a static buffer, so the path is copied into the QByteArray here.
  line->devicePath = ptsname(fd);
  fcntl(fd, F_SETFL, fcntl(fd, F_GETFL) | O_NONBLOCK);
  // Holding the slave open keeps the master readable between the editor's
  // sessions; this descriptor is never read, so the editor gets every byte.
  line->heldSlave = ::open(line->devicePath.constData(), O_RDWR | O_NOCTTY);
  if (line->heldSlave >= 0)
    MakeRaw(line->heldSlave);
  return true;
}

void CloseSimLine(SSimLine *line) {
  if (line->heldSlave >= 0)
    ::close(line->heldSlave);
  if (line->fd >= 0)
    ::close(line->fd);
  // With both at -1, a second call closes nothing.
  line->heldSlave = -1;
  line->fd = -1;
}

/*
 * Opens a pseudo-terminal whose raw slave can be reached through a COMn symbolic link under the
 * root folder, and moves bytes across its non-blocking master end. OpenPtyLink fills the PtyLink
 * that the other functions share, and each of them treats a master of -1 as a line that is gone. A
 * failure after openpty closes both ends before returning false. Writes stop when the master takes
 * no more, and reads wait at most the given slice.
 */
#include "pty_link.h"

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace devsim {

// A set but empty ZOZOZ_ROOT counts as unset; without HOME the default sits under the current
// folder.
std::string ZozozRoot() {
  const char* root = std::getenv("ZOZOZ_ROOT");
  if (root != nullptr && root[0] != '\0') return root;
  const char* home = std::getenv("HOME");
  return std::string(home ? home : ".") + "/.local/share/zozoz";
}

// Makes each prefix that ends before a slash, then the whole path; existing folders are accepted,
// e.g. "/a/b" tries "/", "/a", then "/a/b".
static bool MakeFolders(const std::string& path) {
  for (std::size_t slash = 1; slash != std::string::npos; slash = path.find('/', slash + 1)) {
    std::string part = path.substr(0, slash);
    if (mkdir(part.c_str(), 0755) != 0 && errno != EEXIST) return false;
  }
  return mkdir(path.c_str(), 0755) == 0 || errno == EEXIST;
}

bool OpenPtyLink(int port, PtyLink* link, std::string* error) {
  char name[256] = "";
  int master = -1, slave = -1;
  if (openpty(&master, &slave, name, nullptr, nullptr) != 0) {
    *error = std::string("openpty: ") + std::strerror(errno);
    return false;
  }
  // Raw before the program opens it: no echo back to the device, no CR to LF
  // translation, until the program sets the line up itself.
  termios raw{};
  tcgetattr(slave, &raw);
  cfmakeraw(&raw);
  tcsetattr(slave, TCSANOW, &raw);
  // Non-blocking, so a full line makes write fail with EAGAIN at once instead of stalling the
  // device.
  fcntl(master, F_SETFL, fcntl(master, F_GETFL) | O_NONBLOCK);
  // Close-on-exec keeps processes started later from inheriting either end.
  fcntl(master, F_SETFD, FD_CLOEXEC);
  fcntl(slave, F_SETFD, FD_CLOEXEC);
  link->master = master;
  link->slaveKeep = slave;
  link->slavePath = name;
  link->linkPath.clear();
  if (port > 0) {
    std::string folder = ZozozRoot() + "/dev";
    std::string path = folder + "/COM" + std::to_string(port);
    if (!MakeFolders(folder)) {
      *error = "cannot create " + folder + ": " + std::strerror(errno);
      ClosePtyLink(link);
      return false;
    }
    // Any entry already at the path is removed first, because symlink does not replace one; a
    // failure here is ignored.
    unlink(path.c_str());
    if (symlink(name, path.c_str()) != 0) {
      *error = "cannot link " + path + ": " + std::strerror(errno);
      ClosePtyLink(link);
      return false;
    }
    link->linkPath = path;
  }
  return true;
}

void ClosePtyLink(PtyLink* link) {
  if (!link->linkPath.empty()) unlink(link->linkPath.c_str());
  if (link->master >= 0) close(link->master);
  if (link->slaveKeep >= 0) close(link->slaveKeep);
  // With both descriptors at -1 and the link path cleared, a second call does nothing.
  link->master = link->slaveKeep = -1;
  link->linkPath.clear();
}

void WriteToLine(PtyLink* link, const std::string& bytes) {
  std::size_t done = 0;
  // A partial write advances done and tries again; EAGAIN or any other error drops the rest.
  while (link->master >= 0 && done < bytes.size()) {
    ssize_t n = write(link->master, bytes.data() + done, bytes.size() - done);
    if (n > 0) {
      done += static_cast<std::size_t>(n);
    } else if (n < 0 && errno == EINTR) {
      continue;
    } else {
      return;
    }
  }
}

void ReadFromLine(PtyLink* link, int timeoutMs, std::string* out) {
  if (link->master < 0) {
    // Without a line the call still takes the whole slice, so the caller keeps its pace.
    usleep(static_cast<useconds_t>(timeoutMs) * 1000);
    return;
  }
  pollfd pfd{link->master, POLLIN, 0};
  if (poll(&pfd, 1, timeoutMs) <= 0 || !(pfd.revents & POLLIN)) {
    // A hang-up (no slave open) reports at once; wait out the slice instead.
    if (pfd.revents & (POLLHUP | POLLERR)) usleep(static_cast<useconds_t>(timeoutMs) * 1000);
    return;
  }
  char buffer[512];
  // At most 512 bytes per call; anything left waits for the next call.
  ssize_t n = read(link->master, buffer, sizeof buffer);
  if (n > 0) out->append(buffer, static_cast<std::size_t>(n));
}

}  // namespace devsim

// A pseudo-terminal standing in for a serial cable, linked as a COM port.
#pragma once

#include <string>

namespace devsim {

struct PtyLink {
  int master = -1;     // the device's end
  int slaveKeep = -1;  // a slave descriptor held open so the line survives the program's close and reopen
  std::string slavePath;
  std::string linkPath;  // $ZOZOZ_ROOT/dev/COMn, or "" without a port
};

// Opens a pseudo-terminal with a raw slave and links COMn (port > 0) to it.
bool OpenPtyLink(int port, PtyLink* link, std::string* error);

// Removes the link and closes both ends.
void ClosePtyLink(PtyLink* link);

// Writes what the line takes now; a reader that is away does not stall the
// device (bytes that do not fit are dropped, as on a wire nobody listens to).
void WriteToLine(PtyLink* link, const std::string& bytes);

// Waits up to timeoutMs for bytes from the program and appends them to out.
void ReadFromLine(PtyLink* link, int timeoutMs, std::string* out);

// $ZOZOZ_ROOT, or its default ~/.local/share/zozoz.
std::string ZozozRoot();

}  // namespace devsim

// What the folder calls need to know of open files.
#pragma once

#include <string>

namespace plat {

// True when the file at hostPath is open in this process without
// FILE_SHARE_DELETE, so it may be neither deleted nor renamed.
bool FileBlocksDelete(const std::string& hostPath);

}  // namespace plat

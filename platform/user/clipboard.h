// The program's own clipboard: text cut or copied in one edit box and pasted
// into another. It lives in the process; the host desktop's clipboard is not
// shared.
#pragma once

#include <string>

namespace plat::user {

void SetClipboardText(const std::wstring& text);
std::wstring ClipboardText();

}  // namespace plat::user

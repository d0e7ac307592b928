#pragma once

#include <string_view>

// Puts UTF-8 `text` on the system clipboard as plain text.
void CopyToClipboard(std::string_view text);

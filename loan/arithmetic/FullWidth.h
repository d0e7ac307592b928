#pragma once

#include <string>
#include <string_view>

namespace loan {

// What a Japanese input method types for a number, in ASCII: each full-width
// digit "０"-"９" (U+FF10-U+FF19) becomes "0"-"9", the full-width minus "－"
// (U+FF0D) and the minus sign "−" (U+2212) become "-", the full-width full
// stop "．" (U+FF0E) becomes ".", and the ideographic space "　" (U+3000) a
// space. Every other byte of the UTF-8 text stays as it is, so a text that
// was no number stays no number. Never throws beyond std::bad_alloc.
std::string NarrowFullWidth(std::string_view text);

} // namespace loan

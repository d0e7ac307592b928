#pragma once

// Text between the program, which keeps UTF-8 in std::string, and Qt.

#include <QString>

#include <string>
#include <string_view>

namespace toolkit {

// `text` read as UTF-8; an invalid sequence becomes U+FFFD.
QString ToQString(std::string_view text);

// `text` as UTF-8.
std::string ToUtf8(const QString& text);

} // namespace toolkit

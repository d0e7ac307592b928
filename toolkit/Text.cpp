/*
 * Converts text between the program's UTF-8 std::string values and Qt's QString.
 */
#include "toolkit/Text.h"

namespace toolkit {

QString ToQString(std::string_view text) {
    return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
}

std::string ToUtf8(const QString& text) {
    return text.toStdString();
}

} // namespace toolkit

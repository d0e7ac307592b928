/*
 * Copies text to the system clipboard, converting UTF-8 to Qt's string.
 */
#include "toolkit/Clipboard.h"

#include "toolkit/Text.h"

#include <QClipboard>
#include <QGuiApplication>

void CopyToClipboard(std::string_view text) {
    QGuiApplication::clipboard()->setText(toolkit::ToQString(text));
}

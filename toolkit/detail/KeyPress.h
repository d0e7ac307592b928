#pragma once

// Key handling shared by the controls that have OnKeyPress; not for the window code.

#include "toolkit/Controls.h"

#include <QKeyEvent>

namespace toolkit::detail {

// The character `event` types: 13 for Enter (either key), 27 for Esc, 8 for
// Backspace, otherwise its one printable UTF-16 character. 0 when it types
// none: navigation and other control keys, shortcuts with Ctrl, Alt or Meta
// (Ctrl+Alt, which is AltGr on some systems, still types), characters beyond
// the Basic Multilingual Plane.
TChar TypedChar(const QKeyEvent& event);

// Runs `handler` on `typed` through DispatchEvent and returns the character
// the control is to see: 0 when the handler swallowed the key or failed.
TChar RunKeyPress(TObject* sender, const TKeyPressEvent& handler, TChar typed);

// A key event like `event` that types `key` instead.
QKeyEvent Retyped(const QKeyEvent& event, TChar key);

} // namespace toolkit::detail

#pragma once

// Key handling shared by the controls that have OnKeyPress; not for the window code.

#include "toolkit/Events.h"

#include <QKeyEvent>

namespace toolkit::detail {

// The character `event` types: EnterKey for Enter (either key), EscKey,
// BackspaceKey, otherwise its one printable UTF-16 character. 0 when it types
// none: navigation and other control keys, shortcuts with Ctrl or Ctrl+Shift,
// characters beyond the Basic Multilingual Plane. With Alt, Meta or AltGr a
// key still types, as it does in QLineEdit.
TChar TypedChar(const QKeyEvent& event);

// Runs `handler` on `typed` through DispatchEvent and returns the character
// the control is to see: 0 when the handler swallowed the key or failed.
TChar RunKeyPress(TObject* sender, const TKeyPressEvent& handler, TChar typed);

// A key event like `event` that types `key` instead.
QKeyEvent Retyped(const QKeyEvent& event, TChar key);

} // namespace toolkit::detail

#pragma once

// What every event source of the toolkit shares: the root of senders, the
// handler types, the typed characters a key handler sees, and the one place
// through which every handler runs. No widget headers: a control includes
// the widgets it is made of, and nothing else comes along.

#include <functional>

// Root of everything a handler can be sent by.
class TObject {
public:
    TObject() = default;
    virtual ~TObject() = default;
    TObject(const TObject&) = delete;
    TObject& operator=(const TObject&) = delete;
};

// The typed character of a key press; a handler that sets it to 0 swallows
// the key.
using TChar = char16_t;
using TNotifyEvent = std::function<void(TObject* sender)>;
using TKeyPressEvent = std::function<void(TObject* sender, TChar& key)>;

// The characters of the keys that type no printable character.
inline constexpr TChar EnterKey = 13;
inline constexpr TChar EscKey = 27;
inline constexpr TChar BackspaceKey = 8;

// Runs one event handler. An error escaping it is shown by
// Application->HandleException (when there is an application) and goes no
// further, so no exception ever crosses Qt's event loop.
void DispatchEvent(const std::function<void()>& handler);

#include "toolkit/detail/KeyPress.h"

namespace toolkit::detail {

TChar TypedChar(const QKeyEvent& event) {
    // Ctrl and Ctrl+Shift make shortcuts; with Alt, Meta or AltGr (Ctrl+Alt)
    // a character is still typed, as QLineEdit inserts it then.
    const Qt::KeyboardModifiers mods = event.modifiers() & ~Qt::KeypadModifier;
    if (mods == Qt::ControlModifier || mods == (Qt::ControlModifier | Qt::ShiftModifier)) {
        return 0;
    }
    switch (event.key()) {
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return EnterKey;
    case Qt::Key_Escape:
        return EscKey;
    case Qt::Key_Backspace:
        return BackspaceKey;
    default:
        break;
    }
    const QString text = event.text();
    if (text.size() != 1) {
        return 0;
    }
    const QChar ch = text.front();
    if (!ch.isPrint() || ch.isSurrogate()) {
        return 0;
    }
    return ch.unicode();
}

TChar RunKeyPress(TObject* sender, const TKeyPressEvent& handler, TChar typed) {
    TChar key = typed;
    bool finished = false;
    DispatchEvent([&] {
        handler(sender, key);
        finished = true;
    });
    // A failed handler is abandoned; the key it was handling goes with it.
    return finished ? key : TChar{0};
}

QKeyEvent Retyped(const QKeyEvent& event, TChar key) {
    int code = Qt::Key_unknown;
    if (key == EnterKey) {
        code = Qt::Key_Return;
    } else if (key == EscKey) {
        code = Qt::Key_Escape;
    } else if (key == BackspaceKey) {
        code = Qt::Key_Backspace;
    }
    return QKeyEvent(event.type(), code, event.modifiers(), QString(QChar(key)),
                     event.isAutoRepeat());
}

} // namespace toolkit::detail

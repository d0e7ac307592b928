/*
 * Builds the panel, label, edit, button and group box controls on Qt widgets and wires their Qt
 * signals and events to the toolkit's handler fields. Change, click and context-command handlers
 * run through DispatchEvent, so an error in one is handled there. The label resizes itself to its
 * caption whenever the caption, bounds or font change. The edit keeps a UTF-8 copy of its text
 * that each change marks stale and the next read refreshes. It also passes typed characters
 * through OnKeyPress before the line edit sees them.
 */
#include "toolkit/Controls.h"

#include "toolkit/detail/KeyPress.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QContextMenuEvent>
#include <QEvent>
#include <QKeyEvent>
#include <QMenu>
#include <QSignalBlocker>

#include <algorithm>
#include <memory>

using toolkit::ToQString;

namespace {

// Qt presents a plain QFrame to assistive tools as a window frame; a panel is
// a pane inside the window.
QAccessibleInterface* PanelAccessible(const QString& /*className*/, QObject* object) {
    auto* panel = dynamic_cast<TPanel*>(object);
    // A null result for any object that is not a panel leaves Qt to its other factories and its
    // default interface.
    return panel != nullptr ? new QAccessibleWidget(panel, QAccessible::Pane) : nullptr;
}

} // namespace

TPanel::TPanel(QWidget* parent) : TControl(parent) {
    // The function-local static runs its initialiser once, on the first panel built, so the
    // factory is installed only once however many panels follow.
    static const bool panelAccessibleInstalled = [] {
        QAccessible::installFactory(PanelAccessible);
        return true;
    }();
    (void)panelAccessibleInstalled;
    setFrameStyle(QFrame::Panel | QFrame::Raised);
    setLineWidth(1);
    setBackgroundRole(QPalette::Button);
    setAutoFillBackground(true);
}

TLabel::TLabel(QWidget* parent) : TControl(parent) {
    // Captions are shown as they are, never read as markup.
    setTextFormat(Qt::PlainText);
    setWordWrap(false);
}

std::string TLabel::Caption() const {
    return text().toStdString();
}

void TLabel::SetCaption(std::string_view caption) {
    const QString text = ToQString(caption);
    // Skipping an unchanged caption spares the relayout and the accessible-name update.
    if (text == this->text()) {
        return;
    }
    setText(text);
    setAccessibleName(text);
    adjustSize();
}

void TLabel::SetBounds(int left, int top, int width, int height) {
    setGeometry(left, top, width, height);
    // adjustSize overrides the width and height just given, so only left and top last.
    adjustSize();
}

void TLabel::SetFocusControl(QWidget* control) {
    setBuddy(control);
}

void TLabel::changeEvent(QEvent* event) {
    QLabel::changeEvent(event);
    // A new font changes the text's measured size, so the label is sized again.
    if (event->type() == QEvent::FontChange) {
        adjustSize();
    }
}

TEdit::TEdit(QWidget* parent) : TControl(parent) {
    // textChanged also covers undo, cut, paste and input-method commits, which
    // textEdited would not all report; SetText blocks it.
    connect(this, &QLineEdit::textChanged, this, [this] {
        // Only marks the cache; the conversion waits until Text is called.
        utf8Stale_ = true;
        if (OnChange) {
            DispatchEvent([this] { OnChange(this); });
        }
    });
}

std::string TEdit::Text() const {
    // Converts once per change: three reads after one keystroke convert once.
    if (utf8Stale_) {
        utf8_ = text().toStdString();
        utf8Stale_ = false;
    }
    return utf8_;
}

void TEdit::SetText(std::string_view text) {
    // With textChanged blocked, the lambda that marks the cache stale never runs, so SetText marks
    // it itself.
    const QSignalBlocker blocker(this);
    setText(ToQString(text));
    utf8Stale_ = true;
}

void TEdit::TypeText(std::string_view text) {
    // insert goes through the edit's own editing path, so undo and textChanged see it as typing.
    selectAll();
    insert(ToQString(text));
}

void TEdit::AddContextCommand(std::string_view caption, TNotifyEvent onClick) {
    contextCommands_.push_back({ToQString(caption), std::move(onClick)});
}

void TEdit::contextMenuEvent(QContextMenuEvent* event) {
    if (contextCommands_.empty()) {
        QLineEdit::contextMenuEvent(event);
        return;
    }
    // The caller owns the standard menu; unique_ptr deletes it on every return path.
    std::unique_ptr<QMenu> menu(createStandardContextMenu());
    menu->addSeparator();
    std::vector<QAction*> actions;
    for (const ContextCommand& command : contextCommands_) {
        actions.push_back(menu->addAction(command.Caption));
    }
    // exec blocks until the menu closes and returns null or a standard action when no added
    // command was chosen; neither is found in `actions`.
    QAction* chosen = menu->exec(event->globalPos());
    // `actions` was filled in the order of contextCommands_, so the offset of the match is the
    // command's index.
    const auto found = std::find(actions.begin(), actions.end(), chosen);
    menu.reset(); // gone before the command opens a window of its own
    if (found == actions.end()) {
        return;
    }
    // A copy: the handler may add commands of its own.
    const TNotifyEvent onClick =
        contextCommands_[static_cast<std::size_t>(found - actions.begin())].OnClick;
    if (onClick) {
        // Capturing onClick by reference is enough: DispatchEvent calls the handler before it
        // returns.
        DispatchEvent([this, &onClick] { onClick(this); });
    }
}

void TEdit::keyPressEvent(QKeyEvent* event) {
    using namespace toolkit::detail;
    // A line edit opens its menu on the Menu key only; Shift+F10 does it
    // too, as in the table, for keyboards without that key.
    if (event->key() == Qt::Key_F10 && event->modifiers() == Qt::ShiftModifier) {
        // Opens the menu at the text cursor through the same path as a right-click, with a
        // keyboard reason.
        const QPoint at = cursorRect().center();
        QContextMenuEvent request(QContextMenuEvent::Keyboard, at, mapToGlobal(at));
        contextMenuEvent(&request);
        event->accept();
        return;
    }
    const TChar typed = TypedChar(*event);
    // Keys that type nothing, and every key when no handler is set, go straight to the line edit.
    if (typed == 0 || !OnKeyPress) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // A result of 0 swallows the key, the same character lets the original event through, and any
    // other is sent as a rebuilt event.
    const TChar key = RunKeyPress(this, OnKeyPress, typed);
    if (key == 0) {
        event->accept();
        return;
    }
    if (key == typed) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QKeyEvent retyped = Retyped(*event, key);
    QLineEdit::keyPressEvent(&retyped);
    // The original event reports whatever the line edit did with the retyped one.
    event->setAccepted(retyped.isAccepted());
}

TButton::TButton(QWidget* parent) : TControl(parent) {
    // With autoDefault off, the button does not become a dialog's default button when it gets the
    // focus.
    setAutoDefault(false);
    connect(this, &QPushButton::clicked, this, [this] {
        if (OnClick) {
            DispatchEvent([this] { OnClick(this); });
        }
    });
}

void TButton::SetCaption(std::string_view caption) {
    const QString text = ToQString(caption);
    setText(text);
    setAccessibleName(text);
}

void TButton::keyPressEvent(QKeyEvent* event) {
    const bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    // The keypad modifier is ignored so the keypad's Enter counts too; Enter with Ctrl, Shift or
    // Alt falls through to QPushButton.
    if (enter && (event->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
        event->accept();
        // click() emits clicked, which runs OnClick through the connection made in the
        // constructor.
        click();
        return;
    }
    QPushButton::keyPressEvent(event);
}

TGroupBox::TGroupBox(QWidget* parent) : TControl(parent) {}

void TGroupBox::SetCaption(std::string_view caption) {
    const QString text = ToQString(caption);
    setTitle(text);
    setAccessibleName(text);
}

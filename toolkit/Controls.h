#pragma once

// The controls the main window is built from. Each derives from the Qt widget
// that behaves like it, so input methods, accessibility and QtTest see real
// widgets; the window code uses only the operations declared here.

#include "toolkit/Control.h"

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <string>
#include <string_view>
#include <vector>

// A plain container with a raised bevel of 1 pixel.
class TPanel : public TControl<QFrame> {
public:
    explicit TPanel(QWidget* parent);
};

// Sizes itself to its caption, growing to the right from its left edge.
class TLabel : public TControl<QLabel> {
public:
    explicit TLabel(QWidget* parent);
    // The caption, UTF-8.
    std::string Caption() const;
    // Shows `caption` as plain text and resizes the label to it; also its
    // accessible name. Setting the caption it already has does nothing.
    void SetCaption(std::string_view caption);
    // Places the label at left, top; its size stays that of its caption.
    void SetBounds(int left, int top, int width, int height) override;
    // Makes the label the caption of `control` for screen readers, which
    // then announce the one as labelled by the other. What the label draws
    // stays as it is as long as its caption has no '&': with one it would
    // turn into an underlined Alt shortcut to `control`.
    void SetFocusControl(QWidget* control);

protected:
    void changeEvent(QEvent* event) override; // a new font resizes the label
};

// Single-line edit field. Focus by Tab selects the whole text.
class TEdit : public TControl<QLineEdit> {
public:
    explicit TEdit(QWidget* parent);
    // The whole current text, UTF-8.
    std::string Text() const;
    // Replaces the text; does not fire OnChange.
    void SetText(std::string_view text);
    // Replaces the whole text as the user would by selecting it and typing:
    // fires OnChange, and undo takes it back.
    void TypeText(std::string_view text);
    // Adds a command below the field's standard context menu (undo, cut,
    // copy, paste...), after those added before. Choosing it runs `onClick`
    // as an event handler once the menu has closed.
    void AddContextCommand(std::string_view caption, TNotifyEvent onClick);

    // Every change of the text by the user: typing, deleting, cutting,
    // pasting, undoing, an input method's committed text.
    TNotifyEvent OnChange;
    // Every typed character, before the field sees it: EnterKey, EscKey,
    // BackspaceKey, else the printable character; not shortcuts with
    // Ctrl, nor keys an input method takes while composing. A handler that
    // sets it to 0 or fails swallows the key; another character is typed
    // instead of the key.
    TKeyPressEvent OnKeyPress;

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    struct ContextCommand {
        QString Caption;
        TNotifyEvent OnClick;
    };
    std::vector<ContextCommand> contextCommands_;
    // The text in UTF-8, converted once per change: a calculation reads the
    // month fields every month.
    mutable std::string utf8_;
    mutable bool utf8Stale_ = true;
};

// Clicked by the mouse, by Space, and by Enter while it has the focus.
class TButton : public TControl<QPushButton> {
public:
    explicit TButton(QWidget* parent);
    // The caption, also the accessible name.
    void SetCaption(std::string_view caption);
    TNotifyEvent OnClick;

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A frame with a caption around other controls.
class TGroupBox : public TControl<QGroupBox> {
public:
    explicit TGroupBox(QWidget* parent);
    // The caption, also the accessible name.
    void SetCaption(std::string_view caption);
};

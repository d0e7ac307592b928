#pragma once

// A context menu: opened on a control by a right-click, the Menu key or
// Shift+F10, with items whose shortcuts work while that control has the focus.

#include "toolkit/Events.h"

#include <QAction>
#include <QMenu>

#include <string_view>

class QAbstractScrollArea;
class TPopupMenu;

// One command of a context menu. Owned by its menu.
class TPopupItem : public QAction, public TObject {
public:
    // Appended to `menu`.
    TPopupItem(TPopupMenu* menu, std::string_view caption);
    // The designer name, as object name.
    void SetName(std::string_view name);
    // A key sequence in Qt's portable form ("Ctrl+S") that runs OnClick while
    // the menu's control has the focus and the item is enabled; shown in the menu.
    void SetShortCut(std::string_view keys);
    // Shows `keys` beside the caption for a key the control handles itself
    // (its own Ctrl+C); the key does not run OnClick.
    void ShowShortCut(std::string_view keys);
    // Runs through DispatchEvent.
    TNotifyEvent OnClick;

private:
    TPopupMenu* menu_;
};

class TPopupMenu : public QMenu, public TObject {
public:
    // Owned by `control`, whose right-click, Menu key and Shift+F10 open it.
    // A right-click opens it at the mouse; the keys at the current cell of an
    // item view, else at the control's top-left corner.
    explicit TPopupMenu(QAbstractScrollArea* control);
    void SetName(std::string_view name);
    void AddSeparator();
    // Opens the menu at `global` (screen pixels); OnPopup runs first.
    void PopupAt(const QPoint& global);
    // Runs before the menu opens, to enable and disable items.
    TNotifyEvent OnPopup;
    // The control the menu belongs to.
    QAbstractScrollArea* Control() const { return control_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QPoint KeyboardPoint() const;

    QAbstractScrollArea* control_;
};

/*
 * Builds context menus tied to one scroll-area control and their items. The menu filters events of
 * the control and its viewport, and opens itself on a context-menu request or on the Menu key and
 * Shift+F10, running OnPopup before each opening. Items run OnClick through DispatchEvent.
 * SetShortCut also adds the item to the control so its key works while the control or a child has
 * the focus, whereas ShowShortCut only displays the key.
 */
#include "toolkit/PopupMenu.h"

#include "toolkit/Text.h"

#include <QAbstractItemView>
#include <QContextMenuEvent>
#include <QKeyEvent>

using toolkit::ToQString;

TPopupItem::TPopupItem(TPopupMenu* menu, std::string_view caption)
    : QAction(ToQString(caption), menu), menu_(menu) {
    menu->addAction(this);
    connect(this, &QAction::triggered, this, [this] {
        if (OnClick) {
            DispatchEvent([this] { OnClick(this); });
        }
    });
}

void TPopupItem::SetName(std::string_view name) {
    setObjectName(ToQString(name));
}

void TPopupItem::SetShortCut(std::string_view keys) {
    setShortcut(QKeySequence(ToQString(keys), QKeySequence::PortableText));
    setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Qt fires a shortcut only for actions added to a widget; adding the item to the control makes
    // WidgetWithChildrenShortcut count from the control.
    menu_->Control()->addAction(this);
}

void TPopupItem::ShowShortCut(std::string_view keys) {
    // Bound to the menu alone, the sequence is live only while the menu is
    // open; the control keeps its own handling of the key.
    setShortcut(QKeySequence(ToQString(keys), QKeySequence::PortableText));
    setShortcutContext(Qt::WidgetShortcut);
}

TPopupMenu::TPopupMenu(QAbstractScrollArea* control) : QMenu(control), control_(control) {
    // Right-clicks reach the viewport, while keys reach the control, so both are watched.
    control->installEventFilter(this);
    control->viewport()->installEventFilter(this);
}

void TPopupMenu::SetName(std::string_view name) {
    setObjectName(ToQString(name));
}

void TPopupMenu::AddSeparator() {
    addSeparator();
}

void TPopupMenu::PopupAt(const QPoint& global) {
    if (OnPopup) {
        DispatchEvent([this] { OnPopup(this); });
    }
    popup(global);
}

bool TPopupMenu::eventFilter(QObject* watched, QEvent* event) {
    if (event->type() == QEvent::ContextMenu) {
        auto* request = static_cast<QContextMenuEvent*>(event);
        // A mouse request opens at the pointer and a keyboard request at KeyboardPoint.
        PopupAt(request->reason() == QContextMenuEvent::Mouse ? request->globalPos()
                                                              : KeyboardPoint());
        // Returning true keeps the control from opening its own context menu as well.
        return true;
    }
    if (event->type() == QEvent::KeyPress && watched == control_) {
        // Some platforms turn the Menu key into a context-menu request
        // themselves; then the open menu takes the key and it never gets here.
        auto* key = static_cast<QKeyEvent*>(event);
        const bool menuKey = key->key() == Qt::Key_Menu && key->modifiers() == Qt::NoModifier;
        const bool shiftF10 = key->key() == Qt::Key_F10 && key->modifiers() == Qt::ShiftModifier;
        if (menuKey || shiftF10) {
            // The key is eaten even when the menu is already open, so holding it does not reopen
            // the menu.
            if (!isVisible()) {
                PopupAt(KeyboardPoint());
            }
            return true;
        }
    }
    return QMenu::eventFilter(watched, event);
}

QPoint TPopupMenu::KeyboardPoint() const {
    QWidget* viewport = control_->viewport();
    QPoint local(0, 0);
    if (auto* view = qobject_cast<QAbstractItemView*>(control_)) {
        const QRect cell = view->visualRect(view->currentIndex());
        // A current cell scrolled out of the viewport, or none at all, falls back to the
        // viewport's top-left corner.
        if (cell.isValid() && viewport->rect().intersects(cell)) {
            local = cell.center();
        }
    }
    return viewport->mapToGlobal(local);
}

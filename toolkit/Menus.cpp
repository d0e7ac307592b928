#include "toolkit/Menus.h"

#include <QMenu>

using toolkit::ToQString;

TMenuItem::TMenuItem(TMainMenu* menu, TMenuItem* parent, std::string_view caption)
    : QAction(ToQString(caption), menu) {
    if (parent == nullptr) {
        menu->addAction(this);
    } else {
        // The first child turns its parent into a drop-down.
        if (parent->subMenu_ == nullptr) {
            parent->subMenu_ = new QMenu(parent->text(), menu);
            // Qt names a drop-down after its window title, which it has none of.
            parent->subMenu_->setAccessibleName(parent->text());
            parent->setMenu(parent->subMenu_);
        }
        parent->subMenu_->addAction(this);
    }
    connect(this, &QAction::triggered, this, [this] {
        if (subMenu_ == nullptr && OnClick) {
            DispatchEvent([this] { OnClick(this); });
        }
    });
}

void TMenuItem::SetName(std::string_view name) {
    setObjectName(ToQString(name));
}

TMainMenu::TMainMenu(QWidget* parent) : TControl(parent) {}

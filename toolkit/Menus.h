#pragma once

#include "toolkit/Control.h"

#include <QAction>
#include <QMenuBar>

#include <string_view>

class QMenu;

// One menu command. Owned by its menu bar.
class TMenuItem : public QAction, public TObject {
public:
    // An item of `parent`'s drop-down, or of the menu bar when `parent` is
    // null. The first item created with a parent turns that parent into a
    // drop-down.
    TMenuItem(class TMainMenu* menu, TMenuItem* parent, std::string_view caption);
    // The designer name, as object name.
    void SetName(std::string_view name);
    TNotifyEvent OnClick; // not for items that open a drop-down

private:
    friend class TMainMenu;
    QMenu* subMenu_ = nullptr;
};

// The menu bar of a form; TForm::SetMenu puts it in place.
class TMainMenu : public TControl<QMenuBar> {
public:
    explicit TMainMenu(QWidget* parent);
};

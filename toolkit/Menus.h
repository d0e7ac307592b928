#pragma once

#include "toolkit/Controls.h"

#include <QAction>
#include <QMenuBar>

#include <string_view>

class QMenu;

class TMenuItem : public QAction, public TObject {
public:
    // An item of `parent`'s drop-down, or of the menu bar when `parent` is null.
    TMenuItem(class TMainMenu* menu, TMenuItem* parent, std::string_view caption);
    void SetName(std::string_view name);
    TNotifyEvent OnClick; // not for items that open a drop-down

private:
    friend class TMainMenu;
    QMenu* subMenu_ = nullptr;
};

class TMainMenu : public TControl<QMenuBar> {
public:
    explicit TMainMenu(QWidget* parent);
};

#pragma once

// What every control shares, whatever Qt widget it is made of.

#include "toolkit/Events.h"
#include "toolkit/Text.h"

#include <QWidget>

#include <string_view>

// Place, size, name and tab order, shared by every control.
template <class Widget> class TControl : public Widget, public TObject {
public:
    explicit TControl(QWidget* parent) : Widget(parent) {}

    // Pixels in the parent's client area. Virtual, so that a control that
    // places itself its own way (a label keeps its caption's size) does so
    // also when it is placed through this class.
    virtual void SetBounds(int left, int top, int width, int height) {
        this->setGeometry(left, top, width, height);
    }
    // The designer name; also the object name tests find the control by. It
    // means nothing to a person, so a screen reader never hears it.
    void SetName(std::string_view name) { this->setObjectName(toolkit::ToQString(name)); }
    // What a screen reader announces for the control. Without it a control
    // with a caption is announced by its caption, and one without by nothing.
    void SetAccessibleName(std::string_view name) {
        this->setAccessibleName(toolkit::ToQString(name));
    }
    // What a screen reader adds after the name, when asked for more.
    void SetAccessibleDescription(std::string_view text) {
        this->setAccessibleDescription(toolkit::ToQString(text));
    }
};

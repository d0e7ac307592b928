#pragma once

#include "toolkit/Controls.h"

#include <QMainWindow>

#include <string_view>

class TMainMenu;

// A top-level window: a menu bar and a client area that holds the controls.
class TForm : public TControl<QMainWindow> {
public:
    explicit TForm(TObject* owner);

    // The parent for the form's own controls.
    QWidget* Client() const;

    void SetCaption(std::string_view caption);
    void SetClientSize(int width, int height);
    // The smallest size of the whole window, its frame included.
    void SetMinFrameSize(int width, int height);
    void SetMenu(TMainMenu* menu);
    // Docks `left` to the left edge at its width and lets `rest` fill the remainder.
    void DockLeftAndFill(QWidget* left, QWidget* rest);

    // Asks the application to end; the window stays and the caller goes on.
    void Close();

protected:
    void showEvent(QShowEvent* event) override; // centred on the desktop at first show
    void closeEvent(QCloseEvent* event) override;

private:
    bool shown_ = false;
    int minFrameWidth_ = 0;
    int minFrameHeight_ = 0;
};

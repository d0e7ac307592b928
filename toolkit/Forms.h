#pragma once

#include "toolkit/Control.h"

#include <QMainWindow>

#include <string_view>

class TMainMenu;

// A top-level window: a menu bar and a client area that holds the controls.
// Its font is "Tahoma" at 11 pixels (with the system's fallback for Japanese
// glyphs), inherited by every control, on the button-face colour.
class TForm : public TControl<QMainWindow> {
public:
    explicit TForm(TObject* owner);

    // The parent for the form's own controls.
    QWidget* Client() const;

    void SetCaption(std::string_view caption);
    // The size of the client area, below the menu bar, when the form is first shown.
    void SetClientSize(int width, int height);
    // The smallest size of the whole window, its frame included. It takes
    // effect once the window manager has framed the window after its first
    // show (where no frame comes, it applies to the window itself).
    void SetMinFrameSize(int width, int height);
    void SetMenu(TMainMenu* menu);
    // Docks `left` to the left edge at its width and lets `rest` fill the
    // remainder; both take the full height. `left` keeps whatever width it is
    // given, before or after this call.
    void DockLeftAndFill(QWidget* left, QWidget* rest);

    // For the main form: asks the application to end; the window stays and
    // the caller goes on until control returns to the message loop. Any
    // other form is hidden.
    void Close();

protected:
    void showEvent(QShowEvent* event) override; // centred on the desktop at first show
    void closeEvent(QCloseEvent* event) override;
    void moveEvent(QMoveEvent* event) override; // the frame may have changed

private:
    void ApplyClientSize();
    void ApplyMinFrameSize();
    void CentreOnDesktop();
    void WaitForFrame(int triesLeft);
    void SettleFrame();

    bool shown_ = false;
    bool frameSettled_ = false; // the frame is known, or no frame is coming
    int clientWidth_ = -1;
    int clientHeight_ = -1;
    int minFrameWidth_ = 0;
    int minFrameHeight_ = 0;
};

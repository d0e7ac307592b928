#pragma once

#include "loan/Errors.h"
#include "toolkit/Events.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QApplication;
class QEventLoop;
class QWidget;
class TForm;

// The silent error: escaping a handler, it is shown to no one.
class EAbort : public loan::Exception {
public:
    using loan::Exception::Exception;
};

// The one application object: owns Qt's application and the forms, and
// destroys the forms first.
class TApplication : public TObject {
public:
    // Creates Qt's application, loads Qt's Japanese texts (qtbase_ja, where
    // installed) and the application icon (every PNG under :/MAINICON/),
    // resets the floating-point environment and sets ::Application.
    // Command-line arguments other than the program name are not given to Qt.
    TApplication(int argc, char** argv);
    ~TApplication() override;

    // Gives loan::SetDecimalSeparator the decimal separator of the user's
    // locale ("." unless it is exactly one character); again whenever the
    // system announces a change of locale.
    void Initialize();
    // The caption of every message box; "" until set.
    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title);

    // Creates a form owned by the application and stores it in `ref`; when
    // construction fails `ref` stays null and the error leaves. The first form
    // created is the main form.
    template <class Form> void CreateForm(Form*& ref) {
        ref = nullptr;
        auto form = std::make_unique<Form>(this);
        Form* created = form.get();
        Adopt(std::unique_ptr<QWidget>(std::move(form)), created);
        ref = created;
    }
    // The first form created; null before.
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and handles events until Terminate; returns at once
    // when there is no main form or Terminate came first.
    void Run();
    // Handles every pending event and returns; handlers may run inside it.
    void ProcessMessages();
    // How many message loops are running: Run's own and one for each modal
    // box that is open. A handler that runs inside ProcessMessages sees the
    // level of its caller, unless a box opened in between.
    int MessageLoopLevel() const;
    // True once the main form has been closed: a running loop should end.
    bool Terminated() const { return terminated_; }
    // Marks the application as ending and asks Run's loop to return the next
    // time control reaches it; handlers running below it go on.
    void Terminate();

    // Called from inside a catch block: resets the floating-point environment,
    // releases the mouse, then shows the error: EAbort not at all, another
    // loan::Exception with its message, anything else with an empty message.
    // Outside a catch block it only resets and releases.
    void HandleException();
    // The error box: title as caption, error icon, one OK button, and the
    // message with "." appended when its last byte sorts after ".".
    void ShowException(const loan::Exception& error);

private:
    // Held as widgets: the application shows, hides and destroys its forms
    // and needs nothing else of them.
    void Adopt(std::unique_ptr<QWidget> form, TForm* asForm);

    // Qt keeps references to the argument count and vector it is given.
    int argc_ = 1;
    std::string programName_;
    std::array<char*, 2> argv_{};
    std::unique_ptr<QApplication> qt_;
    QEventLoop* mainLoop_ = nullptr;
    std::vector<std::unique_ptr<QWidget>> forms_;
    QWidget* mainWindow_ = nullptr; // the main form
    TForm* mainForm_ = nullptr;
    std::string title_;
    bool terminated_ = false;
};

extern TApplication* Application;

// The last resort for an error that leaves a handler, called from inside a
// catch block: Application->HandleException when there is an application.
// Nothing leaves it, not even a failure of the error display.
void HandleEscapedError() noexcept;

// Shows `text` in a modal box captioned with the application title, with no
// icon and one OK button (Enter and Esc press it); "\n" starts a new line.
void ShowMessage(std::string_view text);

namespace toolkit {
// The message of the error box: `message` with "." appended when it is not
// empty and its last byte sorts after "." (so every Japanese character gets one).
std::string WithFullStop(std::string message);
} // namespace toolkit

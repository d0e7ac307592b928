#pragma once

#include "loan/Errors.h"
#include "toolkit/Controls.h"

#include <memory>
#include <string>
#include <string_view>
#include <vector>

class QApplication;
class TForm;

// The silent error: escaping a handler, it is shown to no one.
class EAbort : public loan::Exception {
public:
    using loan::Exception::Exception;
};

// The one application object: owns Qt's application and the forms.
class TApplication : public TObject {
public:
    // Creates Qt's application and sets ::Application. Command-line arguments
    // other than the program name are not used.
    TApplication(int argc, char** argv);
    ~TApplication() override;

    void Initialize();
    const std::string& Title() const { return title_; }
    void SetTitle(std::string_view title);

    // Creates a form owned by the application and stores it in `ref`; when
    // construction fails `ref` stays null and the error leaves. The first form
    // created is the main form.
    template <class Form>
    void CreateForm(Form*& ref) {
        ref = nullptr;
        auto form = std::make_unique<Form>(this);
        ref = form.get();
        Adopt(std::move(form));
    }
    TForm* MainForm() const { return mainForm_; }

    // Shows the main form and handles events until the main form closes.
    void Run();
    // Handles every pending event and returns; handlers may run inside it.
    void ProcessMessages();
    // True once the main form has been closed: a running loop should end.
    bool Terminated() const { return terminated_; }
    void Terminate();

    // Called from inside a catch block: resets the floating-point environment,
    // then shows the error unless it is EAbort.
    void HandleException();
    // The error box: title as caption, error icon, one OK button, and the
    // message with "." appended when its last byte sorts after ".".
    void ShowException(const loan::Exception& error);

private:
    void Adopt(std::unique_ptr<TForm> form);

    std::unique_ptr<QApplication> qt_;
    std::vector<std::unique_ptr<TForm>> forms_;
    TForm* mainForm_ = nullptr;
    std::string title_;
    bool terminated_ = false;
};

extern TApplication* Application;

// The message of the error box: `message` with "." appended when it is not
// empty and its last byte sorts after "." (so every Japanese character gets one).
std::string WithFullStop(std::string message);

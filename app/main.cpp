#include "loan/Errors.h"
#include "toolkit/Application.h"
#include "toolkit/WindowSystem.h"
#include "ui/main/ProgramTitle.h"
#include "ui/main/Unit1.h"

// Starts the one window and runs until it is closed. Once the window could be
// shown the exit status is 0 whatever happens: errors are shown to the user,
// not to the shell. Only a start without any display ends with 1, and a
// message on standard error, since no window was ever shown.
int main(int argc, char** argv) {
    if (!toolkit::CheckWindowSystem(ProgramTitle, ZOMERUKA_COMMAND)) {
        return 1;
    }
    TApplication application(argc, argv);
    toolkit::SetDesktopFileName(ZOMERUKA_DESKTOP_ID);
    try {
        Application->Initialize();
        Application->SetTitle(ProgramTitle);
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const loan::Exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(loan::Exception(""));
    }
    return 0;
}

#include "loan/Errors.h"
#include "toolkit/Application.h"
#include "ui/Unit1.h"

// Starts the one window and runs until it is closed. Whatever happens, the
// exit status is 0: errors are shown to the user, not to the shell.
int main(int argc, char** argv) {
    TApplication application(argc, argv);
    try {
        Application->Initialize();
        Application->SetTitle("ゾメルカ");
        Application->CreateForm(Form1);
        Application->Run();
    } catch (const loan::Exception& error) {
        Application->ShowException(error);
    } catch (...) {
        Application->ShowException(loan::Exception(""));
    }
    return 0;
}

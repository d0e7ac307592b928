// Run and the end of the program: closing the main form ends Run's loop, the
// window staying until control returns there. Each test ends its
// application, so CTest runs each in a process of its own.

#include "ToolkitTest.h"

#include "support/ModalCloser.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

#include <QTimer>

namespace {

// The main form: one button.
class MainForm : public TForm {
public:
    explicit MainForm(TObject* owner) : TForm(owner), Button(new TButton(Client())) {
        Button->SetBounds(10, 10, 75, 25);
        SetClientSize(200, 100);
    }
    TButton* Button;
};

} // namespace

class RunTest : public QObject {
    Q_OBJECT

private slots:
    void closeBoxEndsRunAndTheWindowStaysUntilThen();
    void closeInsideARunningHandlerEndsRunAfterIt();
    void terminateBeforeRunReturnsAtOnce();
};

void RunTest::closeBoxEndsRunAndTheWindowStaysUntilThen() {
    MainForm* form = nullptr;
    Application->CreateForm(form);
    QCOMPARE(Application->MainForm(), form);
    bool visibleBeforeClose = false;
    bool visibleAfterClose = false;
    // Inside Run's loop, which has shown the window.
    QTimer::singleShot(0, form, [&] {
        visibleBeforeClose = form->isVisible();
        form->close(); // the close box, Alt+F4
        visibleAfterClose = form->isVisible();
    });
    Application->Run();
    QVERIFY(visibleBeforeClose);
    QVERIFY(visibleAfterClose);
    QVERIFY(Application->Terminated());
    QVERIFY(!form->isVisible());
}

void RunTest::closeInsideARunningHandlerEndsRunAfterIt() {
    MainForm* form = nullptr;
    Application->CreateForm(form);
    int turns = 0;
    int turnsAfterClose = 0;
    bool visibleAfterClose = false;
    ModalCloser closer;
    // A handler that runs a loop of its own, like a calculation, and the exit
    // command chosen while it runs. The loop gives up after 1000 turns, so
    // that a Close that ends nothing fails the test instead of hanging it.
    form->Button->OnClick = [&](TObject*) {
        while (!Application->Terminated() && turns < 1000) {
            Application->ProcessMessages();
            if (++turns == 100) {
                form->Close();
                visibleAfterClose = form->isVisible();
            }
        }
        ++turnsAfterClose;
        // Boxes still work once the end is asked for.
        ShowMessage("中断しました");
    };
    QTimer::singleShot(0, form->Button, [&] { form->Button->click(); });
    Application->Run();
    QCOMPARE(turns, 100);
    QVERIFY(visibleAfterClose);
    QCOMPARE(turnsAfterClose, 1);
    QCOMPARE(closer.Boxes().size(), 1);
    QCOMPARE(closer.Boxes()[0].Text, QString("中断しました"));
}

void RunTest::terminateBeforeRunReturnsAtOnce() {
    MainForm* form = nullptr;
    Application->CreateForm(form);
    form->Close();
    QVERIFY(Application->Terminated());
    Application->Run();
    QVERIFY(!form->isVisible());
}

int main(int argc, char** argv) {
    return RunToolkitTests<RunTest>(argc, argv);
}

#include "RunTest.moc"

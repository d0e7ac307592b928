// Closing the window ends the program, also while a calculation that would
// never end is running. Each row runs in a process of its own (see
// CMakeLists.txt), since an application ends only once.

#include "WindowTest.h"

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Menus.h"
#include "toolkit/StringGrid.h"

#include <QTest>
#include <QTimer>

class Unit1CloseTest : public QObject {
    Q_OBJECT

private slots:
    void closing_data();
    void closing();
};

void Unit1CloseTest::closing_data() {
    QTest::addColumn<bool>("duringARun");
    QTest::addColumn<bool>("byMenu"); // "終了", or else the window's close box

    QTest::newRow("menu") << false << true;
    QTest::newRow("menu during a run") << true << true;
    QTest::newRow("close box during a run") << true << false;
}

void Unit1CloseTest::closing() {
    QFETCH(bool, duringARun);
    QFETCH(bool, byMenu);

    Application->CreateForm(Form1);
    ModalCloser closer;
    auto close = [&] {
        if (byMenu) {
            Form1->N2->trigger();
        } else {
            Form1->close();
        }
    };
    int rowsWhenClosed = 0;
    bool pressed = false;
    // During a run: the close, once the table has 20 rows; otherwise at once.
    WhenTrue closing([&] { return !duringARun || Form1->StringGrid1->RowCount() >= 20; },
                     [&] {
                         rowsWhenClosed = Form1->StringGrid1->RowCount();
                         close();
                     });
    if (duringARun) {
        // A loan that is never repaid: only the close can end the run.
        QTimer::singleShot(0, [&] {
            const char* loan[] = {"12000000", "5", "49999", "1", "0", "0", "0"};
            TEdit* fields[] = {Form1->Edit1, Form1->Edit2, Form1->Edit3, Form1->Edit4,
                               Form1->Edit5, Form1->Edit6, Form1->Edit7};
            for (int i = 0; i < 7; ++i) {
                TypeInto(fields[i], loan[i]);
            }
            pressed = PressIn(Form1->Edit1, Qt::Key_Return);
        });
    }

    Application->Run(); // returns only when the loop has ended

    QVERIFY(closing.Done());
    QVERIFY(Application->Terminated());
    QCOMPARE(Texts(closer), QStringList{});
    if (duringARun) {
        QVERIFY(pressed);
        // The run ended at its next month: at most the row that was being
        // written when the close arrived.
        QVERIFY(rowsWhenClosed >= 20);
        QVERIFY(Form1->StringGrid1->RowCount() <= rowsWhenClosed + 1);
    }
}

int main(int argc, char** argv) {
    Unit1CloseTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "Unit1CloseTest.moc"

// The form's geometry: client size below the menu bar, the smallest frame,
// centring at the first show, docking, and what its controls inherit.

#include "ToolkitTest.h"

#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"

#include <QMenuBar>
#include <QScreen>

#include <memory>

namespace {

struct DockedForm {
    std::unique_ptr<TForm> form = std::make_unique<TForm>(Application);
    TPanel* panel = nullptr;
    TLabel* label = nullptr;
    TEdit* rest = nullptr;
};

// A form with a menu, a docked panel holding a label, and a control beside it.
DockedForm MakeForm(QSize client, QSize minFrame) {
    DockedForm made;
    auto* menu = new TMainMenu(made.form.get());
    new TMenuItem(menu, new TMenuItem(menu, nullptr, "アプリケーション"), "終了");
    made.form->SetMenu(menu);
    made.panel = new TPanel(made.form->Client());
    made.panel->SetBounds(0, 0, 200, 100);
    made.label = new TLabel(made.panel);
    made.label->SetBounds(8, 8, 10, 10);
    made.label->SetCaption("元本");
    made.rest = new TEdit(made.form->Client());
    made.form->DockLeftAndFill(made.panel, made.rest);
    made.form->SetClientSize(client.width(), client.height());
    made.form->SetMinFrameSize(minFrame.width(), minFrame.height());
    return made;
}

// False when the form was not exposed in time (the caller fails the test).
[[nodiscard]] bool Show(TForm& form) {
    form.show();
    form.activateWindow();
    return QTest::qWaitForWindowExposed(&form);
}

// Offscreen no window manager frames the form: it waits for a frame for about
// two seconds, then applies its smallest frame size and centres itself again.
constexpr int FrameSettledMs = 10000;

QRect Desktop() {
    return QGuiApplication::primaryScreen()->virtualGeometry();
}

} // namespace

class FormTest : public QObject {
    Q_OBJECT

private slots:
    void clientSizeIsBelowTheMenuBar();
    void smallestFrameHolds();
    void dockedPanelKeepsItsWidth();
    void centredOnTheDesktopAtFirstShowOnly();
    void largerThanTheDesktopStartsAtItsCorner();
    void controlsInheritFontAndColour();
    void closeHidesAFormThatIsNotTheMainForm();
};

void FormTest::clientSizeIsBelowTheMenuBar() {
    DockedForm made = MakeForm({500, 300}, {100, 100});
    QVERIFY(Show(*made.form));
    QTRY_COMPARE(made.form->Client()->size(), QSize(500, 300));
    QVERIFY(made.form->menuBar()->height() > 0);
    QCOMPARE(made.form->Client()->y(), made.form->menuBar()->height());
}

void FormTest::smallestFrameHolds() {
    DockedForm made = MakeForm({300, 200}, {640, 480});
    QVERIFY(Show(*made.form));
    // The smallest frame wins over a smaller client size.
    QTRY_COMPARE_WITH_TIMEOUT(made.form->frameGeometry().size(), QSize(640, 480), FrameSettledMs);
    made.form->resize(100, 100);
    QCOMPARE(made.form->frameGeometry().size(), QSize(640, 480));
    made.form->resize(900, 700);
    QCOMPARE(made.form->size(), QSize(900, 700));
}

void FormTest::dockedPanelKeepsItsWidth() {
    DockedForm made = MakeForm({632, 434}, {0, 0});
    QVERIFY(Show(*made.form));
    QTRY_COMPARE(made.panel->geometry(), QRect(0, 0, 200, 434));
    QCOMPARE(made.rest->geometry(), QRect(200, 0, 432, 434));

    made.form->resize(made.form->width() + 300, made.form->height() + 200);
    QTRY_COMPARE(made.rest->geometry(), QRect(200, 0, 732, 634));
    QCOMPARE(made.panel->geometry(), QRect(0, 0, 200, 634));
    QCOMPARE(made.label->pos(), QPoint(8, 8));

    // A width given after docking is kept too.
    made.panel->SetBounds(0, 0, 150, 10);
    made.form->resize(made.form->width() - 100, made.form->height());
    QTRY_COMPARE(made.panel->geometry(), QRect(0, 0, 150, 634));
    QCOMPARE(made.rest->geometry(), QRect(150, 0, 682, 634));
}

void FormTest::centredOnTheDesktopAtFirstShowOnly() {
    // A smallest frame taller than the form: it grows once the form has
    // stopped waiting for a frame, and is centred again at its new size. The
    // user moves it only after that.
    DockedForm made = MakeForm({300, 200}, {0, 300});
    QVERIFY(Show(*made.form));
    QTRY_COMPARE_WITH_TIMEOUT(made.form->frameGeometry().height(), 300, FrameSettledMs);
    const QRect frame = made.form->frameGeometry();
    const QRect desktop = Desktop();
    QCOMPARE(frame.left(), desktop.left() + desktop.width() / 2 - frame.width() / 2);
    QCOMPARE(frame.top(), desktop.top() + desktop.height() / 2 - frame.height() / 2);

    made.form->move(frame.topLeft() + QPoint(30, 20));
    made.form->hide();
    QVERIFY(Show(*made.form));
    QCOMPARE(made.form->frameGeometry().topLeft(), frame.topLeft() + QPoint(30, 20));
}

void FormTest::largerThanTheDesktopStartsAtItsCorner() {
    const QRect desktop = Desktop();
    DockedForm made = MakeForm(desktop.size() + QSize(200, 100), {0, 0});
    QVERIFY(Show(*made.form));
    QTRY_COMPARE(made.form->frameGeometry().topLeft(), desktop.topLeft());
}

void FormTest::controlsInheritFontAndColour() {
    DockedForm made = MakeForm({300, 200}, {0, 0});
    for (QWidget* widget : {static_cast<QWidget*>(made.form.get()),
                            static_cast<QWidget*>(made.label), static_cast<QWidget*>(made.rest)}) {
        QCOMPARE(widget->font().pixelSize(), 11);
        QCOMPARE(widget->font().families().value(0), QString("Tahoma"));
    }
    // Lines of a Japanese font (16 px at this size) would not fit the 13-pixel
    // labels; also under a Japanese locale the Latin font comes first.
    QVERIFY2(QFontMetrics(made.form->font()).height() <= 14,
             qPrintable(QFontInfo(made.form->font()).family()));
    QCOMPARE(made.form->backgroundRole(), QPalette::Button);
    QCOMPARE(made.panel->backgroundRole(), QPalette::Button);
    QCOMPARE(made.panel->frameStyle(), QFrame::Panel | QFrame::Raised);
    QCOMPARE(made.panel->lineWidth(), 1);
}

void FormTest::closeHidesAFormThatIsNotTheMainForm() {
    DockedForm made = MakeForm({300, 200}, {0, 0});
    QVERIFY(Show(*made.form));
    QVERIFY(Application->MainForm() == nullptr);
    made.form->Close();
    QVERIFY(!made.form->isVisible());
    QVERIFY(!Application->Terminated());
}

int main(int argc, char** argv) {
    return RunToolkitTests<FormTest>(argc, argv);
}

#include "FormTest.moc"

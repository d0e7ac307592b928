// The window as it opens: every control's class, parent, place, text and tab
// order, the table's start state, and the menu.

#include "WindowTest.h"

#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/Menus.h"
#include "toolkit/StringGrid.h"
#include "ui/main/Version.h"

#include <QGroupBox>
#include <QLayout>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QTest>

namespace {

// Gives the toolkit class name when the control casts to one of the six toolkit types, tried in
// this order; any other control falls back to Qt's meta-object class name, so an unexpected type
// fails the comparison with its real class shown.
QString ClassOf(QObject* control) {
    if (dynamic_cast<TPanel*>(control) != nullptr) {
        return "TPanel";
    }
    if (dynamic_cast<TLabel*>(control) != nullptr) {
        return "TLabel";
    }
    if (dynamic_cast<TEdit*>(control) != nullptr) {
        return "TEdit";
    }
    if (dynamic_cast<TButton*>(control) != nullptr) {
        return "TButton";
    }
    if (dynamic_cast<TGroupBox*>(control) != nullptr) {
        return "TGroupBox";
    }
    if (dynamic_cast<TStringGrid*>(control) != nullptr) {
        return "TStringGrid";
    }
    return control->metaObject()->className();
}

// Reads the text each kind of control shows: an edit's text, a label's caption, a push button's
// text or a group box's title. Panels, the grid and anything else give an empty string, which is
// what their rows in controls_data expect.
QString TextOf(QWidget* control) {
    if (auto* edit = dynamic_cast<TEdit*>(control)) {
        return QString::fromStdString(edit->Text());
    }
    if (auto* label = dynamic_cast<TLabel*>(control)) {
        return QString::fromStdString(label->Caption());
    }
    if (auto* button = qobject_cast<QPushButton*>(control)) {
        return button->text();
    }
    if (auto* box = qobject_cast<QGroupBox*>(control)) {
        return box->title();
    }
    return {};
}

} // namespace

class Unit1LayoutTest : public QObject {
    Q_OBJECT

private slots:
    void controls_data();
    void controls();
    void windowAtStart();
    void clientSizeAndSmallestFrame();
    void tabOrderEndsInsideTheTable();
    void panelKeepsItsWidthWhenResized();
    void menu();
    void versionBox();
};

// One row per control, named by its object name; a parent of "Form1" stands for the form's client
// area, as mapped in controls().
void Unit1LayoutTest::controls_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QRect>("place"); // labels: only the top-left corner counts
    QTest::addColumn<QString>("text");

    // The name is both the row's tag and its first column. The text goes through QString::fromUtf8
    // so the Japanese literals compare correctly.
    auto row = [](const char* name, const char* cls, const char* parent, QRect place,
                  const char* text) {
        QTest::newRow(name) << name << cls << parent << place << QString::fromUtf8(text);
    };
    row("Panel2", "TPanel", "Form1", {0, 0, 200, 434}, "");
    row("Label1", "TLabel", "Panel2", {9, 11, 24, 13}, "元本");
    row("Edit1", "TEdit", "Panel2", {9, 26, 186, 21}, "");
    row("Label2", "TLabel", "Panel2", {8, 52, 43, 13}, "金利(%)");
    row("Edit2", "TEdit", "Panel2", {8, 67, 186, 21}, "");
    row("Label3", "TLabel", "Panel2", {8, 94, 24, 13}, "返済");
    row("Edit3", "TEdit", "Panel2", {8, 109, 186, 21}, "");
    row("Label5", "TLabel", "Panel2", {8, 136, 116, 13}, "月々の最低支払い金額");
    row("Label4", "TLabel", "Panel2", {8, 151, 18, 13}, "0円");
    row("GroupBox1", "TGroupBox", "Panel2", {8, 170, 186, 160}, "ボーナス加算額");
    row("Button1", "TButton", "Panel2", {119, 345, 75, 25}, "計算");
    row("Label6", "TLabel", "GroupBox1", {14, 18, 34, 13}, "1回目:");
    row("Edit4", "TEdit", "GroupBox1", {12, 33, 162, 21}, "0");
    row("Label7", "TLabel", "GroupBox1", {14, 60, 34, 13}, "2回目:");
    row("Edit5", "TEdit", "GroupBox1", {12, 75, 162, 21}, "0");
    row("Label10", "TLabel", "GroupBox1", {12, 102, 119, 13}, "支払い開始より～ヶ月目");
    row("Label8", "TLabel", "GroupBox1", {34, 125, 30, 13}, "1回目");
    row("Edit6", "TEdit", "GroupBox1", {63, 122, 32, 21}, "7");
    row("Label9", "TLabel", "GroupBox1", {105, 125, 30, 13}, "2回目");
    row("Edit7", "TEdit", "GroupBox1", {134, 122, 32, 21}, "12");
    row("StringGrid1", "TStringGrid", "Form1", {200, 0, 432, 434}, "");
}

void Unit1LayoutTest::controls() {
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QRect, place);
    QFETCH(QString, text);

    // At its design size: once shown offscreen, where there is no frame, the
    // smallest frame size makes the window itself larger.
    TForm1 form(Application);
    // Activating the layout settles every child's geometry without showing the window, so the
    // design-time rectangles can be read as they are.
    form.layout()->activate();
    auto* control = form.findChild<QWidget*>(name);
    QVERIFY(control != nullptr);
    QCOMPARE(ClassOf(control), className);
    QWidget* parentWidget = control->parentWidget();
    // Controls placed directly on the form have the client widget as their Qt parent, so that
    // widget is reported as "Form1".
    QCOMPARE(parentWidget == form.Client() ? QString("Form1") : parentWidget->objectName(), parent);
    // A label's size follows its font and text, so only its corner is compared and its size just
    // has to be non-empty.
    if (className == "TLabel") {
        QCOMPARE(control->pos(), place.topLeft());
        QVERIFY(!control->size().isEmpty());
    } else {
        QCOMPARE(control->geometry(), place);
    }
    QCOMPARE(TextOf(control), text);
}

// A freshly shown window puts focus in the principal field, and its table has 8 columns and 2
// rows, with every cell empty.
void Unit1LayoutTest::windowAtStart() {
    auto form = ShowNewForm();
    QVERIFY(form);
    QCOMPARE(form->windowTitle(), QString("ゾメルカ"));
    QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(form->Edit1));

    QCOMPARE(form->StringGrid1->ColCount(), 8);
    QCOMPARE(form->StringGrid1->RowCount(), 2);
    for (int col = 0; col < 8; ++col) {
        for (int row = 0; row < 2; ++row) {
            QCOMPARE(form->StringGrid1->Cell(col, row), std::string());
        }
    }
}

// The client area is 632 by 434: the panel's 200 plus the grid's 432 in width, and both 434 high.
// Once the window is shown, asking for 100 by 100 is held at the smallest frame of 640 by 480.
// QTRY waits because the window system applies sizes later.
void Unit1LayoutTest::clientSizeAndSmallestFrame() {
    TForm1 form(Application);
    form.layout()->activate();
    QCOMPARE(form.Client()->size(), QSize(632, 434));

    form.show();
    QTRY_VERIFY(form.frameGeometry().width() >= 640);
    form.resize(100, 100);
    QTRY_COMPARE(form.frameGeometry().size(), QSize(640, 480));
}

// Focus starts in Edit1. The first seven Tab presses go through the remaining fields and the
// button. The last three stay in the grid, so tabbing does not leave the table.
void Unit1LayoutTest::tabOrderEndsInsideTheTable() {
    auto form = ShowNewForm();
    QVERIFY(form);
    QStringList visited;
    for (int i = 0; i < 10; ++i) {
        PressKey(Qt::Key_Tab);
        visited << QApplication::focusWidget()->objectName();
    }
    const QStringList expected{"Edit2", "Edit3",   "Edit4",       "Edit5",       "Edit6",
                               "Edit7", "Button1", "StringGrid1", "StringGrid1", "StringGrid1"};
    QCOMPARE(visited, expected);
}

// Widening the window by 300 takes the client area from 632 to 932. The panel stays 200 wide at
// full height, the grid takes the rest, and Edit1 stays where it was.
void Unit1LayoutTest::panelKeepsItsWidthWhenResized() {
    auto form = ShowNewForm();
    QVERIFY(form);
    form->resize(form->width() + 300, form->height() + 200);
    QTRY_VERIFY(form->Client()->width() >= 932);
    const QSize client = form->Client()->size();
    QCOMPARE(form->Panel2->geometry(), QRect(0, 0, 200, client.height()));
    QCOMPARE(form->StringGrid1->geometry(), QRect(200, 0, client.width() - 200, client.height()));
    QCOMPARE(form->Edit1->geometry(), QRect(9, 26, 186, 21));
}

// The bar holds a single item, N1. Its menu lists N3 and then N2, and none of the three has a
// keyboard shortcut.
void Unit1LayoutTest::menu() {
    auto form = ShowNewForm();
    QVERIFY(form);
    auto* bar = form->findChild<QMenuBar*>();
    QVERIFY(bar != nullptr);
    QCOMPARE(bar->actions().size(), 1);
    QAction* top = bar->actions().first();
    QCOMPARE(top, static_cast<QAction*>(form->N1));
    QCOMPARE(top->text(), QString("アプリケーション"));
    QVERIFY(top->menu() != nullptr);
    const QList<QAction*> items = top->menu()->actions();
    QCOMPARE(items.size(), 2);
    QCOMPARE(items[0], static_cast<QAction*>(form->N3));
    QCOMPARE(items[0]->text(), QString("バージョン情報"));
    QCOMPARE(items[1], static_cast<QAction*>(form->N2));
    QCOMPARE(items[1]->text(), QString("終了"));
    for (QAction* item : {top, items[0], items[1]}) {
        QVERIFY(item->shortcut().isEmpty());
    }
}

// ModalCloser records each message box and closes it. Triggering N3 must open exactly one box,
// titled like the window, showing the name and ProgramVersion with no icon.
void Unit1LayoutTest::versionBox() {
    auto form = ShowNewForm();
    QVERIFY(form);
    ModalCloser closer;
    form->N3->trigger();
    QCOMPARE(closer.Boxes().size(), 1);
    QCOMPARE(closer.Boxes()[0].Title, QString("ゾメルカ"));
    QCOMPARE(closer.Boxes()[0].Text, QString("ゾメルカ\nVer.") + ProgramVersion);
    QCOMPARE(closer.Boxes()[0].Icon, QMessageBox::NoIcon);
    // Nothing else changes: the window stays open and its table empty.
    QVERIFY(form->isVisible());
    QVERIFY(!Application->Terminated());
    QCOMPARE(form->StringGrid1->Cell(1, 0), std::string());
}

// RunWindowTests runs every private slot of the test object, each data row counting as its own
// case.
int main(int argc, char** argv) {
    Unit1LayoutTest tests;
    return RunWindowTests(tests, argc, argv);
}

#include "Unit1LayoutTest.moc"

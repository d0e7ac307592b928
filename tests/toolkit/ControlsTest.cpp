// The controls' events and looks: OnChange, OnKeyPress, OnClick, the label's
// own size, the menu, and the names assistive tools read.

#include "ToolkitTest.h"

#include "support/ModalCloser.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"
#include "toolkit/Menus.h"

#include <QAccessible>
#include <QClipboard>
#include <QImage>
#include <QInputMethodEvent>
#include <QMenu>

#include <memory>
#include <vector>

// Qt::Key and Qt::KeyboardModifiers are registered as metatypes so that keyPress_data can use them
// as column types and keyPress can read them back with QFETCH.
Q_DECLARE_METATYPE(Qt::Key)
Q_DECLARE_METATYPE(Qt::KeyboardModifiers)

namespace {

// What an OnKeyPress handler does with the key it is given.
enum class KeyAction { Keep, Swallow, Replace };

} // namespace

// KeyAction is registered in the same way, so that each keyPress row can say what its handler does
// with the key it is given.
Q_DECLARE_METATYPE(KeyAction)

class ControlsTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editChangeFiresForTheUsersChangesOnly();
    void typedTextIsOneChangeThatUndoTakesBack();
    void keyPress_data();
    void keyPress();
    void inputMethodCompositionIsNoKeyPress();
    void failingKeyPressHandlerDropsTheKey();
    void labelSizesItselfToItsCaption();
    void buttonClicksByMouseSpaceAndEnter();
    void menuItems();
    void accessibleNames();
    void focusControlLabelsTheFieldAndDrawsTheSame();

private:
    // These pointers are set anew by every init and are valid only until cleanup resets the form.
    // The form and its panel own the controls, so the test never deletes them itself.
    std::unique_ptr<TForm> form_;
    TEdit* edit_ = nullptr;
    TLabel* label_ = nullptr;
    TButton* button_ = nullptr;
    TGroupBox* group_ = nullptr;
};

// Runs before each test function, so every test starts with a fresh form and fresh controls and no
// handlers left over from an earlier test.
void ControlsTest::init() {
    form_ = std::make_unique<TForm>(Application);
    auto* panel = new TPanel(form_->Client());
    panel->SetBounds(0, 0, 300, 300);
    label_ = new TLabel(panel);
    // The label's bounds are deliberately 18 by 13. labelSizesItselfToItsCaption then checks that
    // the label's size follows its caption's sizeHint rather than these bounds.
    label_->SetBounds(8, 151, 18, 13);
    label_->SetCaption("0円");
    edit_ = new TEdit(panel);
    edit_->SetBounds(8, 26, 186, 21);
    // The edit gets a designer name here so that accessibleNames can check that this name is never
    // read out as the field's accessible name.
    edit_->SetName("Edit1");
    button_ = new TButton(panel);
    button_->SetBounds(119, 200, 75, 25);
    button_->SetCaption("計算");
    group_ = new TGroupBox(panel);
    group_->SetBounds(8, 230, 186, 60);
    group_->SetCaption("ボーナス加算額");
    form_->SetClientSize(300, 300);
    form_->show();
    form_->activateWindow();
    // If the window never becomes active, the QVERIFY fails the current test function before its
    // body runs.
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
    edit_->setFocus();
}

void ControlsTest::cleanup() {
    form_.reset();
}

void ControlsTest::editChangeFiresForTheUsersChangesOnly() {
    int changes = 0;
    edit_->OnChange = [&](TObject* sender) {
        // QCOMPARE inside the handler returns only from the lambda, but a mismatch is still
        // recorded as a failure of the test.
        QCOMPARE(sender, static_cast<TObject*>(edit_));
        ++changes;
    };
    edit_->SetText("set by the program");
    // Text set by the program must not fire OnChange. Only the user's own edits count as changes.
    QCOMPARE(changes, 0);
    QCOMPARE(edit_->Text(), std::string("set by the program"));

    edit_->SetText("");
    QTest::keyClicks(edit_, "12");
    // Each typed character is a separate change, so typing "12" gives two OnChange calls.
    QCOMPARE(changes, 2);
    QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier); // undo
    // A single undo removes both typed characters in one step, so the field is empty again after
    // exactly one more OnChange call.
    QCOMPARE(changes, 3);
    QCOMPARE(edit_->Text(), std::string());
    QGuiApplication::clipboard()->setText("1万");
    QTest::keyClick(edit_, Qt::Key_V, Qt::ControlModifier); // paste
    QCOMPARE(changes, 4);
    QCOMPARE(edit_->Text(), std::string("1万"));
}

void ControlsTest::typedTextIsOneChangeThatUndoTakesBack() {
    QTest::keyClicks(edit_, "5000");
    int changes = 0;
    edit_->OnChange = [&](TObject*) { ++changes; };
    // TypeText replaces the whole text as one edit. It fires OnChange once and makes one undo
    // step, so Ctrl+Z brings back "5000" and not a partly typed value.
    edit_->TypeText("83334");
    QCOMPARE(changes, 1);
    QCOMPARE(edit_->Text(), std::string("83334"));
    QTest::keyClick(edit_, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(edit_->Text(), std::string("5000"));
}

void ControlsTest::keyPress_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("text");
    QTest::addColumn<KeyAction>("action");
    QTest::addColumn<int>("seen"); // what OnKeyPress gets; -1 when it is not called
    QTest::addColumn<QString>("result");

    // A default-constructed Qt::KeyboardModifiers value means that no modifier is held.
    const Qt::KeyboardModifiers none;
    const KeyAction keep = KeyAction::Keep;
    QTest::newRow("letter") << Qt::Key_A << none << "a" << keep << int('a') << "a";
    QTest::newRow("letter swallowed")
        << Qt::Key_A << none << "a" << KeyAction::Swallow << int('a') << "";
    QTest::newRow("letter replaced")
        << Qt::Key_A << none << "a" << KeyAction::Replace << int('a') << "Z";
    // A character with no key code still reaches OnKeyPress, as its UTF-16 code. For example, あ
    // arrives as 0x3042.
    QTest::newRow("Japanese") << Qt::Key_unknown << none << "あ" << keep << 0x3042 << "あ";
    QTest::newRow("Japanese swallowed")
        << Qt::Key_unknown << none << "あ" << KeyAction::Swallow << 0x3042 << "";
    // Enter, Esc and Backspace reach OnKeyPress as the control codes 13, 27 and 8, but none of
    // them inserts anything into the field.
    QTest::newRow("Enter") << Qt::Key_Return << none << "\r" << keep << 13 << "";
    QTest::newRow("Enter without text") << Qt::Key_Return << none << "" << keep << 13 << "";
    QTest::newRow("keypad Enter") << Qt::Key_Enter << Qt::KeyboardModifiers(Qt::KeypadModifier)
                                  << "\r" << keep << 13 << "";
    QTest::newRow("Esc") << Qt::Key_Escape << none << "\x1b" << keep << 27 << "";
    QTest::newRow("Backspace") << Qt::Key_Backspace << none << "\b" << keep << 8 << "";
    // Ctrl+Alt together with printable text is treated as AltGr. The handler sees '@', and '@' is
    // typed into the field.
    QTest::newRow("AltGr") << Qt::Key_At
                           << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::AltModifier) << "@"
                           << keep << int('@') << "@";
    // Ctrl, or Ctrl+Shift, with a control-code text counts as a shortcut, so OnKeyPress is never
    // called (seen is -1).
    QTest::newRow("Ctrl shortcut")
        << Qt::Key_B << Qt::KeyboardModifiers(Qt::ControlModifier) << "\x02" << keep << -1 << "";
    QTest::newRow("with Alt") << Qt::Key_X << Qt::KeyboardModifiers(Qt::AltModifier) << "x" << keep
                              << int('x') << "x";
    QTest::newRow("Ctrl+Shift shortcut")
        << Qt::Key_B << Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier) << "\x02"
        << keep << -1 << "";
    // Keys that produce no text, such as the arrows, and also Delete, never reach OnKeyPress.
    QTest::newRow("arrow") << Qt::Key_Left << none << "" << keep << -1 << "";
    QTest::newRow("Delete") << Qt::Key_Delete << none << "\x7f" << keep << -1 << "";
}

void ControlsTest::keyPress() {
    QFETCH(Qt::Key, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, text);
    QFETCH(KeyAction, action);
    QFETCH(int, seen);
    QFETCH(QString, result);

    std::vector<int> keys;
    // The handler records each code it receives. Depending on the action, it then sets the key to
    // zero to swallow it, or replaces it with 'Z'. The field inserts whatever key is left after
    // the handler returns.
    edit_->OnKeyPress = [&](TObject* sender, TChar& pressed) {
        QCOMPARE(sender, static_cast<TObject*>(edit_));
        keys.push_back(pressed);
        if (action == KeyAction::Swallow) {
            pressed = 0;
        } else if (action == KeyAction::Replace) {
            pressed = u'Z';
        }
    };
    QTest::sendKeyEvent(QTest::Click, edit_, key, text, modifiers);
    // At most one call is expected per key click. A negative seen value means the handler must not
    // be called at all.
    QCOMPARE(keys, seen < 0 ? std::vector<int>{} : std::vector<int>{seen});
    QCOMPARE(QString::fromStdString(edit_->Text()), result);
}

void ControlsTest::inputMethodCompositionIsNoKeyPress() {
    int keys = 0;
    int changes = 0;
    edit_->OnKeyPress = [&](TObject*, TChar&) { ++keys; };
    edit_->OnChange = [&](TObject*) { ++changes; };

    // A composition in progress is not yet a change. Only the committed string changes the field,
    // and it does so once and without any OnKeyPress call.
    QInputMethodEvent composing("かんじ", {});
    QCoreApplication::sendEvent(edit_, &composing);
    QCOMPARE(changes, 0);
    QInputMethodEvent committed;
    committed.setCommitString("漢字");
    QCoreApplication::sendEvent(edit_, &committed);
    QCOMPARE(keys, 0);
    QCOMPARE(changes, 1);
    QCOMPARE(edit_->Text(), std::string("漢字"));
}

void ControlsTest::failingKeyPressHandlerDropsTheKey() {
    edit_->OnKeyPress = [](TObject*, TChar&) {
        throw loan::EConvertError("'x' は整数ではありません");
    };
    ModalCloser closer;
    // The handler throws, so one error box appears with a full stop added to the message. The
    // digit 7 is dropped rather than typed into the field.
    QTest::keyClick(edit_, Qt::Key_7);
    QCOMPARE(closer.Boxes().size(), 1);
    QCOMPARE(closer.Boxes()[0].Text, QString("'x' は整数ではありません."));
    QCOMPARE(edit_->Text(), std::string());
}

void ControlsTest::labelSizesItselfToItsCaption() {
    // The label keeps the position given by SetBounds, while its size comes from sizeHint rather
    // than the 18 by 13 bounds.
    QCOMPARE(label_->pos(), QPoint(8, 151));
    QCOMPARE(label_->size(), label_->sizeHint());
    const int narrow = label_->width();

    label_->SetCaption("1億2345万6789円");
    QCOMPARE(label_->pos(), QPoint(8, 151));
    QVERIFY(label_->width() > narrow);
    QCOMPARE(label_->size(), label_->sizeHint());
    QCOMPARE(label_->Caption(), std::string("1億2345万6789円"));

    // The same caption again does nothing, not even a resize.
    label_->resize(5, 5);
    label_->SetCaption("1億2345万6789円");
    QCOMPARE(label_->size(), QSize(5, 5));

    // A caption is text, never markup.
    label_->SetCaption("<b>x</b>");
    QCOMPARE(label_->textFormat(), Qt::PlainText);

    // A larger font gives a larger label.
    const QSize before = label_->size();
    QFont large = form_->font();
    large.setPixelSize(22);
    // The font set on the form propagates to the label, which then resizes itself but stays at the
    // same position.
    form_->setFont(large);
    QVERIFY(label_->width() > before.width());
    QCOMPARE(label_->pos(), QPoint(8, 151));
}

void ControlsTest::buttonClicksByMouseSpaceAndEnter() {
    int clicks = 0;
    button_->OnClick = [&](TObject* sender) {
        QCOMPARE(sender, static_cast<TObject*>(button_));
        ++clicks;
    };
    QTest::mouseClick(button_, Qt::LeftButton);
    button_->setFocus();
    QTest::keyClick(button_, Qt::Key_Space);
    QTest::keyClick(button_, Qt::Key_Return);
    QTest::keyClick(button_, Qt::Key_Enter, Qt::KeypadModifier);
    // A mouse click, Space, Return and keypad Enter each count as one click, giving four in total.
    // Ctrl+Return adds none.
    QCOMPARE(clicks, 4);
    QTest::keyClick(button_, Qt::Key_Return, Qt::ControlModifier);
    QCOMPARE(clicks, 4);
}

void ControlsTest::menuItems() {
    auto* menu = new TMainMenu(form_.get());
    // A null parent makes an item a top-level menu entry. Giving a parent item puts the new item
    // in that item's drop-down, in the order the items were created.
    auto* n1 = new TMenuItem(menu, nullptr, "アプリケーション");
    auto* n3 = new TMenuItem(menu, n1, "バージョン情報");
    auto* n2 = new TMenuItem(menu, n1, "終了");
    auto* help = new TMenuItem(menu, nullptr, "ヘルプ");
    form_->SetMenu(menu);

    QCOMPARE(menu->actions(), (QList<QAction*>{n1, help}));
    QVERIFY(n1->menu() != nullptr);
    QCOMPARE(n1->menu()->actions(), (QList<QAction*>{n3, n2}));
    QVERIFY(help->menu() == nullptr);

    std::vector<TObject*> senders;
    for (TMenuItem* item : {n1, n3, n2, help}) {
        item->OnClick = [&](TObject* sender) { senders.push_back(sender); };
    }
    n3->trigger();
    n2->trigger();
    help->trigger();
    // Triggering an item that has a drop-down only opens the drop-down, so its OnClick is never
    // called and its sender never appears in the list.
    n1->trigger(); // opens its drop-down; no click of its own
    QCOMPARE(senders, (std::vector<TObject*>{n3, n2, help}));

    // A menu handler that throws is handled like any other handler error: one box is shown, with a
    // full stop added to the message.
    n3->OnClick = [](TObject*) { throw loan::Exception("版"); };
    ModalCloser closer;
    n3->trigger();
    QCOMPARE(closer.Boxes().size(), 1);
    QCOMPARE(closer.Boxes()[0].Text, QString("版."));
}

void ControlsTest::accessibleNames() {
    QCOMPARE(button_->accessibleName(), QString("計算"));
    QCOMPARE(group_->accessibleName(), QString("ボーナス加算額"));
    QCOMPARE(label_->accessibleName(), QString("0円"));
    // A designer name is never read out; the window names its fields.
    QCOMPARE(edit_->accessibleName(), QString());
    edit_->SetAccessibleName("元本");
    QCOMPARE(edit_->accessibleName(), QString("元本"));
    // A designer name given later does not replace a caption.
    button_->SetName("Button1");
    QCOMPARE(button_->objectName(), QString("Button1"));
    QCOMPARE(button_->accessibleName(), QString("計算"));
}

void ControlsTest::focusControlLabelsTheFieldAndDrawsTheSame() {
    // The label is captured as an image before it is linked to the field, so the test can check
    // that linking it leaves its drawing unchanged.
    const QImage before = label_->grab().toImage();
    label_->SetFocusControl(edit_);

    QAccessibleInterface* field = QAccessible::queryAccessibleInterface(edit_);
    QAccessibleInterface* label = QAccessible::queryAccessibleInterface(label_);
    QVERIFY(field != nullptr && label != nullptr);
    // The link must appear in both directions: the field is labelled by the label, and the label
    // labels the field.
    const auto labelledBy = field->relations(QAccessible::Label);
    QCOMPARE(labelledBy.size(), 1);
    QCOMPARE(labelledBy[0].first->object(), static_cast<QObject*>(label_));
    const auto labels = label->relations(QAccessible::Labelled);
    QCOMPARE(labels.size(), 1);
    QCOMPARE(labels[0].first->object(), static_cast<QObject*>(edit_));

    // The label draws and sizes itself as before.
    QCOMPARE(label_->grab().toImage(), before);
    label_->SetCaption("1回目:1000万円");
    const QSize linked = label_->size();
    label_->SetFocusControl(nullptr);
    // Setting "0円" in between makes sure the next SetCaption is a real change. That way, the size
    // is measured again after the label has been unlinked.
    label_->SetCaption("0円");
    label_->SetCaption("1回目:1000万円");
    QCOMPARE(label_->size(), linked);
}

// Each test program has its own main, which passes its test class to RunToolkitTests.
int main(int argc, char** argv) {
    return RunToolkitTests<ControlsTest>(argc, argv);
}

#include "ControlsTest.moc"

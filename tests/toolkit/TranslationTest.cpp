// Qt's own texts in Japanese whatever the locale (this test also runs under an
// English one), while the program's boxes keep their "OK".

#include "ToolkitTest.h"

#include "support/WhenTrue.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

#include <QContextMenuEvent>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTranslator>

#include <memory>

namespace {

// A translation that renames the standard OK button, as a future Qt
// translation or a desktop theme might.
class RenamingTranslator final : public QTranslator {
public:
    QString translate(const char* context, const char* sourceText, const char*,
                      int) const override {
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(sourceText, "OK") == 0) {
            return QStringLiteral("了解");
        }
        return {};
    }
    bool isEmpty() const override { return false; }
};

// Notes the button texts of the next modal box and closes it. A box that has
// not appeared, or is still open after it was closed, DeadlineMs later fails
// the test (and one still open is hidden, so that the test ends).
class ButtonReader {
public:
    static constexpr int DeadlineMs = 5000;

    const QStringList& Texts() const { return texts_; }

private:
    // Reads and closes the box once it is open; true once the box read has gone.
    bool ReadAndClosed() {
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!read_ && box != nullptr) {
            read_ = true;
            for (QAbstractButton* button : box->buttons()) {
                texts_.append(button->text());
            }
            box->done(0);
        }
        return read_ && QApplication::activeModalWidget() == nullptr;
    }

    QStringList texts_;
    bool read_ = false;
    WhenTrue watch_{[this] { return ReadAndClosed(); }, [] {}, DeadlineMs};
};

} // namespace

class TranslationTest : public QObject {
    Q_OBJECT

private slots:
    void editMenuIsJapanese();
    void boxesSayOk_data();
    void boxesSayOk();
};

void TranslationTest::editMenuIsJapanese() {
    TForm form(Application);
    auto* edit = new TEdit(form.Client());
    edit->SetBounds(10, 10, 120, 21);
    edit->SetText("100000");
    form.show();
    form.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&form));

    // A right click, as the user gives it.
    const QPoint inside(5, 5);
    QContextMenuEvent click(QContextMenuEvent::Mouse, inside, edit->mapToGlobal(inside));
    QCoreApplication::sendEvent(edit, &click);
    QMenu* menu = nullptr;
    QTRY_VERIFY_WITH_TIMEOUT(
        (menu = qobject_cast<QMenu*>(QApplication::activePopupWidget())) != nullptr, 5000);

    QStringList captions;
    for (const QAction* action : menu->actions()) {
        if (!action->isSeparator()) {
            captions.append(action->text().section(QLatin1Char('\t'), 0, 0));
        }
    }
    menu->close();
    const QStringList japanese{"元に戻す(&U)", "やり直す(&R)", "切り取り(&T)", "コピー(&C)",
                               "貼り付け(&P)", "削除",         "すべてを選択"};
    QCOMPARE(captions, japanese);
}

void TranslationTest::boxesSayOk_data() {
    QTest::addColumn<bool>("error");
    QTest::addColumn<bool>("renamed");
    QTest::newRow("message, Qt's Japanese") << false << false;
    QTest::newRow("error, Qt's Japanese") << true << false;
    QTest::newRow("message, OK renamed") << false << true;
    QTest::newRow("error, OK renamed") << true << true;
}

void TranslationTest::boxesSayOk() {
    QFETCH(bool, error);
    QFETCH(bool, renamed);
    RenamingTranslator renaming;
    if (renamed) {
        QCoreApplication::installTranslator(&renaming);
        QCOMPARE(QCoreApplication::translate("QPlatformTheme", "OK"), QStringLiteral("了解"));
    }

    ButtonReader reader;
    if (error) {
        Application->ShowException(loan::Exception("x"));
    } else {
        ShowMessage("x");
    }
    QCoreApplication::removeTranslator(&renaming);
    QCOMPARE(reader.Texts(), QStringList{"OK"});
}

int main(int argc, char** argv) {
    return RunToolkitTests<TranslationTest>(argc, argv);
}

#include "TranslationTest.moc"

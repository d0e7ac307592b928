// The application object: the two message boxes, errors escaping handlers
// (also handlers run inside ProcessMessages), and the decimal separator.

#include "ToolkitTest.h"

#include "loan/arithmetic/Conversions.h"
#include "loan/arithmetic/DecimalSeparator.h"
#include "support/ModalCloser.h"
#include "support/WhenTrue.h"
#include "toolkit/Controls.h"
#include "toolkit/Forms.h"

#include <QElapsedTimer>
#include <QMessageBox>
#include <QScreen>

#include <map>
#include <memory>
#include <stdexcept>

namespace {

// Throws from its own event handling, outside any control's handler.
class ThrowingObject : public QObject {
public:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::User) {
            throw loan::EOverflow("浮動小数点数のオーバーフロー");
        }
        return QObject::event(event);
    }
};

// Presses `key` in the next modal box and notes whether that closed it. A box
// that has not appeared, or is still open after the key, DeadlineMs later
// fails the test (and one still open is closed, so that the test ends).
class KeyPresser {
public:
    static constexpr int DeadlineMs = 5000;

    explicit KeyPresser(Qt::Key key) : key_(key) {}
    bool Closed() const { return watch_.Done(); }

private:
    // Presses the key once a box is open; true once the pressed box has gone.
    bool PressedAndClosed() {
        QWidget* modal = QApplication::activeModalWidget();
        if (!pressed_ && modal != nullptr) {
            pressed_ = true;
            QTest::keyClick(modal, key_);
            modal = QApplication::activeModalWidget();
        }
        return pressed_ && modal == nullptr;
    }

    Qt::Key key_;
    bool pressed_ = false;
    WhenTrue watch_{[this] { return PressedAndClosed(); }, [] {}, DeadlineMs};
};

} // namespace

class ApplicationTest : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void fullStop_data();
    void fullStop();
    void errorBoxShowsTheMessage();
    void errorInsideProcessMessagesIsShownOnceAndTheCallerGoesOn();
    void abortIsSilent();
    void foreignErrorsShowAnEmptyBox();
    void errorOutsideAnyHandlerStaysOutOfTheLoop();
    void showMessage();
    void enterAndEscPressOk_data();
    void enterAndEscPressOk();
    void decimalSeparatorFollowsTheLocale();

private:
    std::unique_ptr<TForm> form_;
    TButton* button_ = nullptr;
};

void ApplicationTest::init() {
    form_ = std::make_unique<TForm>(Application);
    button_ = new TButton(form_->Client());
    button_->SetBounds(10, 10, 75, 25);
    form_->SetClientSize(200, 100);
    form_->show();
    form_->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(form_.get()));
}

void ApplicationTest::cleanup() {
    form_.reset();
}

void ApplicationTest::fullStop_data() {
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    QTest::newRow("empty") << ""
                           << "";
    QTest::newRow("letter") << "Error"
                            << "Error.";
    QTest::newRow("digit") << "1"
                           << "1.";
    QTest::newRow("full stop") << "done."
                               << "done.";
    QTest::newRow("closing parenthesis") << "(x)"
                                         << "(x)";
    QTest::newRow("quotation mark") << "\"x\""
                                    << "\"x\"";
    QTest::newRow("apostrophe") << "'x'"
                                << "'x'";
    QTest::newRow("exclamation mark") << "x!"
                                      << "x!";
    QTest::newRow("comma") << "x,"
                           << "x,";
    QTest::newRow("hyphen") << "x-"
                            << "x-";
    QTest::newRow("space") << "x "
                           << "x ";
    QTest::newRow("line break") << "x\n"
                                << "x\n";
    QTest::newRow("slash, just after the full stop") << "x/"
                                                     << "x/.";
    QTest::newRow("Japanese") << "数字ではない物があります"
                              << "数字ではない物があります.";
    QTest::newRow("Japanese full stop") << "借金が増えてしまいます。"
                                        << "借金が増えてしまいます。.";
}

void ApplicationTest::fullStop() {
    QFETCH(QString, message);
    QFETCH(QString, shown);
    QCOMPARE(QString::fromStdString(toolkit::WithFullStop(message.toStdString())), shown);
}

void ApplicationTest::errorBoxShowsTheMessage() {
    ModalCloser closer;
    Application->ShowException(loan::EConvertError("'abc' は浮動小数点数ではありません"));
    QCOMPARE(closer.Boxes().size(), 1);
    const ModalCloser::Box& box = closer.Boxes()[0];
    QCOMPARE(box.Title, QString("ゾメルカ"));
    QCOMPARE(box.Text, QString("'abc' は浮動小数点数ではありません."));
    QCOMPARE(box.Icon, QMessageBox::Critical);
    QCOMPARE(box.Buttons, 1);
    QVERIFY(box.PlainText);
}

void ApplicationTest::errorInsideProcessMessagesIsShownOnceAndTheCallerGoesOn() {
    // A handler that leaves a floating-point failure pending and fails.
    button_->OnClick = [](TObject*) {
        float narrow = 0;
        loan::RealToSingle(1e300L, narrow);
        throw loan::EConvertError("'x' は整数ではありません");
    };
    ModalCloser closer;
    QMetaObject::invokeMethod(button_, &QAbstractButton::click, Qt::QueuedConnection);
    // The caller: a loop that lets events be handled, as a calculation does.
    // Were the error to leave ProcessMessages, it would end this test here.
    QElapsedTimer since;
    since.start();
    while (closer.Boxes().isEmpty() && !since.hasExpired(ModalCloser::DeadlineMs)) {
        Application->ProcessMessages();
    }
    // More turns show nothing more.
    for (int turn = 0; turn < 10; ++turn) {
        Application->ProcessMessages();
    }
    QCOMPARE(closer.Boxes().size(), 1);
    QCOMPARE(closer.Boxes()[0].Text, QString("'x' は整数ではありません."));
    QCOMPARE(loan::PendingFloatFailure(), loan::FloatFailure::None);
    QVERIFY(form_->isVisible());
}

void ApplicationTest::abortIsSilent() {
    bool ran = false;
    button_->OnClick = [&](TObject*) {
        ran = true;
        double wide = 0;
        loan::RealToDouble(1e4000L, wide);
        throw EAbort("silent");
    };
    ModalCloser closer;
    // A box would be shown inside the click, before it returns.
    QTest::mouseClick(button_, Qt::LeftButton);
    QVERIFY(ran);
    QCOMPARE(closer.Boxes().size(), 0);
    QCOMPARE(loan::PendingFloatFailure(), loan::FloatFailure::None);
}

void ApplicationTest::foreignErrorsShowAnEmptyBox() {
    ModalCloser closer;
    button_->OnClick = [](TObject*) { throw std::runtime_error("not ours"); };
    QTest::mouseClick(button_, Qt::LeftButton);
    button_->OnClick = [](TObject*) { throw 42; };
    QTest::mouseClick(button_, Qt::LeftButton);
    QCOMPARE(closer.Boxes().size(), 2);
    for (const ModalCloser::Box& box : closer.Boxes()) {
        QCOMPARE(box.Text, QString());
        QCOMPARE(box.Icon, QMessageBox::Critical);
    }
}

void ApplicationTest::errorOutsideAnyHandlerStaysOutOfTheLoop() {
    ThrowingObject thrower;
    ModalCloser closer;
    QCoreApplication::postEvent(&thrower, new QEvent(QEvent::User));
    Application->ProcessMessages();
    QCOMPARE(closer.Boxes().size(), 1);
    QCOMPARE(closer.Boxes()[0].Text, QString("浮動小数点数のオーバーフロー."));
}

void ApplicationTest::showMessage() {
    form_->move(0, 0);
    ModalCloser closer;
    ShowMessage("ゾメルカ\nVer.1.02");
    QCOMPARE(closer.Boxes().size(), 1);
    const ModalCloser::Box& box = closer.Boxes()[0];
    QCOMPARE(box.Title, QString("ゾメルカ"));
    QCOMPARE(box.Text, QString("ゾメルカ\nVer.1.02"));
    QCOMPARE(box.Icon, QMessageBox::NoIcon);
    QCOMPARE(box.Buttons, 1);
    QVERIFY(box.PlainText);
    // Centred on the screen, not on the window.
    const QPoint offset = box.Frame.center() - form_->screen()->geometry().center();
    QVERIFY2(offset.manhattanLength() <= 4,
             qPrintable(QString("%1,%2").arg(offset.x()).arg(offset.y())));
}

void ApplicationTest::enterAndEscPressOk_data() {
    QTest::addColumn<Qt::Key>("key");
    QTest::addColumn<bool>("error");
    QTest::newRow("Enter, message") << Qt::Key_Return << false;
    QTest::newRow("Esc, message") << Qt::Key_Escape << false;
    QTest::newRow("Enter, error") << Qt::Key_Return << true;
    QTest::newRow("Esc, error") << Qt::Key_Escape << true;
}

void ApplicationTest::enterAndEscPressOk() {
    QFETCH(Qt::Key, key);
    QFETCH(bool, error);
    KeyPresser presser(key);
    if (error) {
        Application->ShowException(loan::Exception("x"));
    } else {
        ShowMessage("x");
    }
    QVERIFY(presser.Closed());
}

void ApplicationTest::decimalSeparatorFollowsTheLocale() {
    // CTest runs this test once per locale, named in LC_ALL.
    const std::map<QString, char32_t> separators{
        {"C.UTF-8", U'.'},
        {"de_DE.UTF-8", U','},
        {"ja_JP.UTF-8", U'.'},
    };
    const QString locale = qEnvironmentVariable("LC_ALL");
    const auto found = separators.find(locale);
    QVERIFY2(found != separators.end(), qPrintable("no separator known for LC_ALL=" + locale));
    const char32_t expected = found->second;
    QCOMPARE(loan::DecimalSeparator(), expected);

    // A change of locale is announced to the application; it reads it again.
    loan::SetDecimalSeparator(U'x');
    QEvent change(QEvent::LocaleChange);
    QCoreApplication::sendEvent(qApp, &change);
    QCOMPARE(loan::DecimalSeparator(), expected);
}

int main(int argc, char** argv) {
    return RunToolkitTests<ApplicationTest>(argc, argv);
}

#include "ApplicationTest.moc"

#include "toolkit/Application.h"

#include "loan/arithmetic/DecimalSeparator.h"
#include "loan/arithmetic/FloatEnvironment.h"
#include "toolkit/Text.h"

#include <QApplication>
#include <QDirIterator>
#include <QEventLoop>
#include <QIcon>
#include <QLibraryInfo>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QScreen>
#include <QShowEvent>
#include <QThread>
#include <QTranslator>
#include <QWidget>

#include <clocale>
#include <exception>

using toolkit::ToQString;

TApplication* Application = nullptr;

namespace {

void UseSystemDecimalSeparator() {
    const QList<uint> separator = QLocale::system().decimalPoint().toUcs4();
    loan::SetDecimalSeparator(separator.size() == 1 ? static_cast<char32_t>(separator.front())
                                                    : U'.');
}

class QtApplication final : public QApplication {
public:
    QtApplication(int& argc, char** argv) : QApplication(argc, argv) {}

    // Handlers run through DispatchEvent, which catches; this only keeps an
    // error from elsewhere out of Qt's event loop.
    bool notify(QObject* receiver, QEvent* event) override {
        try {
            return QApplication::notify(receiver, event);
        } catch (...) {
            HandleEscapedError();
            return false;
        }
    }

protected:
    bool event(QEvent* event) override {
        if (event->type() == QEvent::LocaleChange) {
            UseSystemDecimalSeparator();
        }
        return QApplication::event(event);
    }
};

// Qt's own texts, such as the edit fields' context menu, in Japanese whatever
// the system language: every other word of the program is Japanese. Without
// Qt's translation files they stay English.
void LoadJapaneseQtTexts(QCoreApplication& application) {
    auto* translator = new QTranslator(&application);
    if (!translator->load(QStringLiteral("qtbase_ja"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete translator;
        return;
    }
    QCoreApplication::installTranslator(translator);
}

// A message box centred on the screen rather than on its parent window.
class ScreenCentredBox final : public QMessageBox {
public:
    using QMessageBox::QMessageBox;

protected:
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event); // gives the box its final size
        const QScreen* screen =
            parentWidget() != nullptr ? parentWidget()->screen() : QGuiApplication::primaryScreen();
        if (screen != nullptr) {
            const QRect area = screen->geometry();
            move(area.center() - rect().center());
        }
    }
};

// The box shared by ShowMessage and ShowException: modal over the window that
// is active, captioned with the title, its text shown as it is, one OK button
// that Enter and Esc press.
void RunMessageBox(QMessageBox& box, std::string_view text) {
    box.setWindowTitle(ToQString(Application != nullptr ? Application->Title() : std::string()));
    box.setTextFormat(Qt::PlainText);
    box.setText(ToQString(text));
    box.setStandardButtons(QMessageBox::Ok);
    // Some desktop styles put a tick on OK; the box has a plain button.
    box.button(QMessageBox::Ok)->setIcon(QIcon());
    // A translation or a desktop theme may rename the standard button.
    box.button(QMessageBox::Ok)->setText(QStringLiteral("OK"));
    box.setDefaultButton(QMessageBox::Ok);
    box.setEscapeButton(QMessageBox::Ok);
    box.exec();
}

} // namespace

void HandleEscapedError() noexcept {
    try {
        if (Application != nullptr) {
            Application->HandleException();
        }
    } catch (...) {
    }
}

std::string toolkit::WithFullStop(std::string message) {
    if (!message.empty() && static_cast<unsigned char>(message.back()) > '.') {
        message += '.';
    }
    return message;
}

void ShowMessage(std::string_view text) {
    ScreenCentredBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::NoIcon);
    RunMessageBox(box, text);
}

TApplication::TApplication(int argc, char** argv)
    : programName_(argc > 0 && argv != nullptr && argv[0] != nullptr ? argv[0] : "zomeruka") {
    argv_ = {programName_.data(), nullptr};
    qt_ = std::make_unique<QtApplication>(argc_, argv_.data());
    // Qt has just set the C library's locale from the environment; numbers
    // in text are the program's own business, with its own separator.
    std::setlocale(LC_NUMERIC, "C");
    // Only the main form's closing ends the program, through Terminate.
    QApplication::setQuitOnLastWindowClosed(false);

    LoadJapaneseQtTexts(*qt_);

    // Every size the resources offer, so that HiDPI title bars and the task
    // switcher pick a rendering of their own size instead of scaling one up.
    QIcon icon;
    for (QDirIterator file(QStringLiteral(":/MAINICON"), {QStringLiteral("*.png")}, QDir::Files);
         file.hasNext();) {
        icon.addFile(file.next());
    }
    if (!icon.isNull()) {
        QApplication::setWindowIcon(icon);
    }

    loan::ResetFloatEnvironment();
    Application = this;
}

TApplication::~TApplication() {
    mainForm_ = nullptr;
    mainWindow_ = nullptr;
    while (!forms_.empty()) {
        forms_.pop_back();
    }
    qt_.reset();
    if (Application == this) {
        Application = nullptr;
    }
}

void TApplication::Initialize() {
    UseSystemDecimalSeparator();
}

void TApplication::SetTitle(std::string_view title) {
    title_ = title;
}

void TApplication::Adopt(std::unique_ptr<QWidget> form, TForm* asForm) {
    forms_.push_back(std::move(form));
    if (mainForm_ == nullptr) {
        mainForm_ = asForm;
        mainWindow_ = forms_.back().get();
    }
}

void TApplication::Run() {
    if (mainForm_ == nullptr || terminated_) {
        return;
    }
    mainWindow_->show();
    mainWindow_->raise();
    mainWindow_->activateWindow();
    // A loop of our own rather than QApplication::exec: quitting that one
    // would also end every modal box opened later by a handler still running.
    QEventLoop loop;
    mainLoop_ = &loop;
    if (!terminated_) {
        loop.exec();
    }
    mainLoop_ = nullptr;
    terminated_ = true;
    mainWindow_->hide();
}

void TApplication::ProcessMessages() {
    QCoreApplication::processEvents(QEventLoop::AllEvents);
}

int TApplication::MessageLoopLevel() const {
    return QThread::currentThread()->loopLevel();
}

void TApplication::Terminate() {
    terminated_ = true;
    if (mainLoop_ != nullptr) {
        mainLoop_->exit(0);
    }
}

void TApplication::HandleException() {
    loan::ResetFloatEnvironment();
    if (QWidget* grabber = QWidget::mouseGrabber()) {
        grabber->releaseMouse();
    }
    const std::exception_ptr error = std::current_exception();
    if (!error) {
        return;
    }
    try {
        std::rethrow_exception(error);
    } catch (const EAbort&) {
    } catch (const loan::Exception& shown) {
        ShowException(shown);
    } catch (...) {
        ShowException(loan::Exception(std::string()));
    }
}

void TApplication::ShowException(const loan::Exception& error) {
    QMessageBox box(QApplication::activeWindow());
    box.setIcon(QMessageBox::Critical);
    RunMessageBox(box, toolkit::WithFullStop(error.Message()));
}

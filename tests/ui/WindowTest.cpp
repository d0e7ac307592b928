#include "WindowTest.h"

#include "toolkit/Application.h"
#include "toolkit/StringGrid.h"

#include <QApplication>
#include <QTest>

QStringList Texts(const ModalCloser& closer, qsizetype from) {
    QStringList texts;
    for (const ModalCloser::Box& box : closer.Boxes().mid(from)) {
        texts.append(box.Text);
    }
    return texts;
}

std::unique_ptr<TForm1> ShowNewForm() {
    auto form = std::make_unique<TForm1>(Application);
    form->show();
    form->activateWindow();
    if (!QTest::qWaitForWindowActive(form.get())) {
        qWarning("the window did not become active");
        return nullptr;
    }
    // The table's view hears of its rows only at its next repaint.
    if (!QTest::qWaitFor([&] { return form->StringGrid1->model()->rowCount() > 0; })) {
        qWarning("the table's view never heard of its rows");
        return nullptr;
    }
    return form;
}

void TypeInto(TEdit* field, const QString& text) {
    QTest::keyClick(field, Qt::Key_A, Qt::ControlModifier);
    if (text.isEmpty()) {
        QTest::keyClick(field, Qt::Key_Delete);
        return;
    }
    QTest::keyClicks(field, text);
}

void PressKey(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
}

bool PressIn(QWidget* field, Qt::Key key) {
    // An error box that has just closed may have left the window inactive.
    if (!field->window()->isActiveWindow()) {
        field->window()->activateWindow();
        if (!QTest::qWaitForWindowActive(field->window())) {
            qWarning("the window did not become active again");
            return false;
        }
    }
    field->setFocus();
    PressKey(key);
    return true;
}

WhenTrue::WhenTrue(std::function<bool()> condition, std::function<void()> action, int deadlineMs)
    : condition_(std::move(condition)), action_(std::move(action)), deadlineMs_(deadlineMs) {
    timer_.setInterval(0);
    QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
    timer_.start();
    since_.start();
}

WhenTrue::~WhenTrue() {
    // A test that has failed already has said what went wrong.
    if (!done_ && !failed_ && !QTest::currentTestFailed()) {
        QTest::qFail("the condition never held while the test ran", __FILE__, __LINE__);
    }
}

void WhenTrue::Poll() {
    if (condition_()) {
        timer_.stop();
        done_ = true;
        action_();
        return;
    }
    if (since_.hasExpired(deadlineMs_)) {
        timer_.stop();
        failed_ = true;
        QTest::qFail(
            qPrintable(QString("the condition did not hold within %1 ms").arg(deadlineMs_)),
            __FILE__, __LINE__);
    }
}

int RunWindowTests(QObject& tests, int argc, char** argv) {
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetTitle("ゾメルカ");
    return QTest::qExec(&tests, argc, argv);
}

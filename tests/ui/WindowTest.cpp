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
    }
    // The table's view hears of its rows only at its next repaint.
    if (!QTest::qWaitFor([&] { return form->StringGrid1->model()->rowCount() > 0; })) {
        qWarning("the table's view never heard of its rows");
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

void PressIn(QWidget* field, Qt::Key key) {
    // An error box that has just closed may have left the window inactive.
    if (!field->window()->isActiveWindow()) {
        field->window()->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(field->window()));
    }
    field->setFocus();
    PressKey(key);
}

void WhenTrue(std::function<bool()> condition, std::function<void()> action) {
    auto* timer = new QTimer(qApp);
    timer->setInterval(0);
    QObject::connect(timer, &QTimer::timeout, timer,
                     [timer, condition = std::move(condition), action = std::move(action)] {
                         if (!condition()) {
                             return;
                         }
                         timer->stop();
                         timer->deleteLater();
                         action();
                     });
    timer->start();
}

int RunWindowTests(QObject& tests, int argc, char** argv) {
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetTitle("ゾメルカ");
    return QTest::qExec(&tests, argc, argv);
}

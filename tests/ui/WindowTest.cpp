#include "WindowTest.h"

#include "toolkit/Application.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QMessageBox>
#include <QTest>

ModalCloser::ModalCloser() {
    timer_.setInterval(5);
    connect(&timer_, &QTimer::timeout, this, [this] {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        ShownBox box;
        box.Title = dialog->windowTitle();
        if (auto* message = qobject_cast<QMessageBox*>(dialog)) {
            box.Text = message->text();
            box.HasIcon = message->icon() != QMessageBox::NoIcon;
        } else {
            for (auto* label : dialog->findChildren<QLabel*>()) {
                box.Text += label->text();
            }
        }
        Boxes.append(box);
        dialog->done(0);
    });
    timer_.start();
}

QStringList ModalCloser::Texts() const {
    QStringList texts;
    for (const ShownBox& box : Boxes) {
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

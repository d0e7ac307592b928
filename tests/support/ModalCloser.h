#pragma once

// Closes modal boxes for tests: every few milliseconds it looks for the
// active modal widget, notes what it shows and closes it. It works wherever
// the box was opened, also inside a handler that runs inside ProcessMessages,
// since the box's own event loop runs the timer. A box that is still open
// DeadlineMs after it was told to close fails the test and is hidden
// (FailAndEndWaiting), so that the test ends instead of hanging. Header-only,
// for any test folder.

#include "support/WhenTrue.h"

#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QList>
#include <QMessageBox>
#include <QObject>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QTest>
#include <QTimer>

class ModalCloser {
public:
    static constexpr int DeadlineMs = 5000;

    // One box as the user saw it.
    struct Box {
        QString Title;
        QString Text;
        QMessageBox::Icon Icon = QMessageBox::NoIcon;
        int Buttons = 0;
        bool PlainText = false;
        QRect Frame; // on the screen, the window manager's frame included
    };

    ModalCloser() {
        timer_.setInterval(5);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { CloseActiveModal(); });
        timer_.start();
    }

    const QList<Box>& Boxes() const { return boxes_; }

private:
    void CloseActiveModal() {
        auto* dialog = qobject_cast<QDialog*>(QApplication::activeModalWidget());
        if (dialog == nullptr) {
            return;
        }
        if (dialog == closing_) {
            if (closingSince_.hasExpired(DeadlineMs)) {
                FailAndEndWaiting("a modal box did not close: " + boxes_.last().Text, __FILE__,
                                  __LINE__);
            }
            return;
        }
        Box box;
        box.Title = dialog->windowTitle();
        box.Frame = dialog->frameGeometry();
        if (auto* message = qobject_cast<QMessageBox*>(dialog)) {
            box.Text = message->text();
            box.Icon = message->icon();
            box.Buttons = static_cast<int>(message->buttons().size());
            box.PlainText = message->textFormat() == Qt::PlainText;
        }
        boxes_.append(box);
        closing_ = dialog;
        closingSince_.start();
        dialog->done(0);
    }

    QTimer timer_;
    QList<Box> boxes_;
    QPointer<QDialog> closing_; // the last box told to close
    QElapsedTimer closingSince_;
};

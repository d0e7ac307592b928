#pragma once

// Acting at the right moment without waiting forever, for tests in any
// folder: WhenTrue runs an action as soon as a condition holds, from inside
// whatever event loop is running (a modal box's own, a calculation's yield);
// past its deadline it fails the test and ends what the test is stuck in, so
// that a fault shows as a failed test rather than as a CTest timeout.
// Header-only.

#include "toolkit/Application.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QString>
#include <QTest>
#include <QTimer>
#include <QWidget>

#include <functional>
#include <utility>

// Fails the current test with `message`, then ends what keeps it waiting: the
// open popup menu or modal box is closed, which returns from its loop; with
// neither, a running Application->Run is told to end.
inline void FailAndEndWaiting(const QString& message, const char* file, int line) {
    QTest::qFail(qPrintable(message), file, line);
    bool closed = false;
    if (QWidget* popup = QApplication::activePopupWidget()) {
        popup->close();
        closed = true;
    }
    if (QWidget* modal = QApplication::activeModalWidget()) {
        modal->hide(); // a hidden dialog leaves its exec()
        closed = true;
    }
    if (!closed && Application != nullptr && Application->MessageLoopLevel() > 0) {
        Application->Terminate();
    }
}

// Runs `action` once, inside some later event processing, as soon as
// `condition` holds: the way a user acts while a calculation runs or a box is
// open. When the condition has not held after `deadlineMs` it stops looking
// and calls FailAndEndWaiting; its end fails the test too when the action has
// not run by then (unless the test has failed already).
class WhenTrue {
public:
    static constexpr int DefaultDeadlineMs = 30000;

    WhenTrue(std::function<bool()> condition, std::function<void()> action,
             int deadlineMs = DefaultDeadlineMs)
        : condition_(std::move(condition)), action_(std::move(action)), deadlineMs_(deadlineMs) {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { Poll(); });
        timer_.start();
        since_.start();
    }
    ~WhenTrue() {
        if (!done_ && !failed_ && !QTest::currentTestFailed()) {
            QTest::qFail("the condition never held while the test ran", __FILE__, __LINE__);
        }
    }
    WhenTrue(const WhenTrue&) = delete;
    WhenTrue& operator=(const WhenTrue&) = delete;

    bool Done() const { return done_; }

private:
    void Poll() {
        if (condition_()) {
            timer_.stop();
            done_ = true;
            action_();
            return;
        }
        if (since_.hasExpired(deadlineMs_)) {
            timer_.stop();
            failed_ = true;
            FailAndEndWaiting(QString("the condition did not hold within %1 ms").arg(deadlineMs_),
                              __FILE__, __LINE__);
        }
    }

    std::function<bool()> condition_;
    std::function<void()> action_;
    int deadlineMs_;
    QTimer timer_;
    QElapsedTimer since_;
    bool done_ = false;
    bool failed_ = false;
};

#pragma once

// Helpers shared by the main window's tests: a fresh window per test, typing
// and pressing keys like a user, and acting in the middle of a calculation.

#include "support/ModalCloser.h"
#include "ui/main/Unit1.h"

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>
#include <functional>
#include <memory>

class TEdit;

// The texts of the boxes `closer` has closed, from the `from`-th on.
QStringList Texts(const ModalCloser& closer, qsizetype from = 0);

// A new main window, shown and active, with the focus where the window put it;
// null when it did not become active or its table's view never heard of its
// rows (the caller fails the test).
[[nodiscard]] std::unique_ptr<TForm1> ShowNewForm();

// Replaces the text of `field` the way a user does: select all, then type
// `text` one key at a time (or delete, for an empty text). Each key fires the
// field's change handler.
void TypeInto(TEdit* field, const QString& text);

// Presses `key` in the widget that has the focus, as the user would.
void PressKey(Qt::Key key);

// Focuses `field` and presses `key` there; false when its window could not
// be made active again (the caller fails the test).
[[nodiscard]] bool PressIn(QWidget* field, Qt::Key key);

// Runs `action` once, inside some later event processing, as soon as
// `condition` holds: the way a user acts while a calculation is running.
// When the condition has not held after `deadlineMs` it stops looking and
// fails the test; so does its end when the action has not run by then.
class WhenTrue {
public:
    static constexpr int DefaultDeadlineMs = 30000;

    WhenTrue(std::function<bool()> condition, std::function<void()> action,
             int deadlineMs = DefaultDeadlineMs);
    ~WhenTrue();
    WhenTrue(const WhenTrue&) = delete;
    WhenTrue& operator=(const WhenTrue&) = delete;

    bool Done() const { return done_; }

private:
    void Poll();

    std::function<bool()> condition_;
    std::function<void()> action_;
    int deadlineMs_;
    QTimer timer_;
    QElapsedTimer since_;
    bool done_ = false;
    bool failed_ = false;
};

// The TApplication and QtTest's runner for one test object.
int RunWindowTests(QObject& tests, int argc, char** argv);

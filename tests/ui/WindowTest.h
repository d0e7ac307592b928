#pragma once

// Helpers shared by the main window's tests: a fresh window per test, typing
// like a user, and a watcher that closes every modal box and keeps its text.

#include "ui/Unit1.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QTimer>

#include <memory>

class TEdit;

// One modal box as the user saw it.
struct ShownBox {
    QString Title;
    QString Text;
    bool HasIcon = false;
};

// Closes every modal box shortly after it opens and records what it showed.
// Works also for boxes opened inside a running calculation.
class ModalCloser : public QObject {
public:
    ModalCloser();
    QList<ShownBox> Boxes;
    QStringList Texts() const;
    void Clear() { Boxes.clear(); }

private:
    QTimer timer_;
};

// A new main window, shown and active, with the focus where the window put it.
std::unique_ptr<TForm1> ShowNewForm();

// Replaces the text of `field` the way a user does: select all, then type
// `text` one key at a time (or delete, for an empty text). Each key fires the
// field's change handler.
void TypeInto(TEdit* field, const QString& text);

// Presses `key` in the widget that has the focus, as the user would.
void PressKey(Qt::Key key);

// Focuses `field` and presses `key` there.
void PressIn(QWidget* field, Qt::Key key);

// Runs `action` once, inside some later event processing, as soon as
// `condition` holds: the way a user acts while a calculation is running.
void WhenTrue(std::function<bool()> condition, std::function<void()> action);

// The TApplication and QtTest's runner for one test object.
int RunWindowTests(QObject& tests, int argc, char** argv);

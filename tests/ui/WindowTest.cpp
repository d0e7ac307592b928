/*
 * Drives the main window the way a user would for the UI tests. Each test gets a fresh, shown
 * window from ShowNewForm, fills fields with TypeInto or Enter, and presses keys through PressIn.
 * It reads back the table with Row and the boxes a ModalCloser closed with Texts. Context menus
 * and file dialogs are answered by WhenTrue objects whose condition checks Qt's active popup or
 * modal widget. RunWindowTests must create the TApplication before any of these run.
 */
#include "WindowTest.h"

#include "support/GridView.h"
#include "toolkit/Application.h"
#include "toolkit/Controls.h"
#include "toolkit/StringGrid.h"
#include "toolkit/Text.h"
#include "ui/main/ProgramTitle.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QMenu>
#include <QSpinBox>
#include <QTest>

#include <memory>

// mid(from) gives an empty list when from is at or past the end, so asking for boxes that never
// came yields an empty list.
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
    if (!ViewCaughtUp(*form->StringGrid1)) {
        qWarning("the table's view never heard of its rows");
        return nullptr;
    }
    return form;
}

void TypeInto(TEdit* field, const QString& text) {
    // Ctrl+A selects the whole text so the first typed key replaces it. For an empty text, Delete
    // removes the selection, since typing no keys would leave the old text in place.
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

void Enter(TForm1& form, const Loan& loan) {
    TEdit* fields[] = {form.Edit1, form.Edit2, form.Edit3, form.Edit4,
                       form.Edit5, form.Edit6, form.Edit7};
    // Indexes the loan by position, so it needs all seven entries in the order of the fields
    // above.
    for (int i = 0; i < 7; ++i) {
        TypeInto(fields[i], loan[i]);
    }
}

bool Calculate(TForm1& form, const Loan& loan) {
    Enter(form, loan);
    // Return in the principal field starts the calculation.
    return PressIn(form.Edit1, Qt::Key_Return);
}

QStringList Row(const TForm1& form, int row) {
    QStringList cells;
    for (int col = 0; col < 6; ++col) {
        cells << toolkit::ToQString(form.StringGrid1->CellText(col, row));
    }
    return cells;
}

void TypeNumber(QSpinBox* box, int value) {
    box->setFocus();
    QTest::keyClick(box, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(box, QString::number(value));
}

int RunWindowTests(QObject& tests, int argc, char** argv) {
    // TApplication sets the global Application used by the forms and message boxes; Initialize
    // sets the decimal separator, and the title becomes every box's caption.
    TApplication application(argc, argv);
    Application->Initialize();
    Application->SetTitle(ProgramTitle);
    return QTest::qExec(&tests, argc, argv);
}

QStringList ChooseFromContextMenu(QWidget* field, const QString& caption) {
    // Shared with the chooser's action, which fills it while the menu is open, so the caller can
    // read what that action collected.
    auto entries = std::make_shared<QStringList>();
    WhenTrue chooser(
        [] { return qobject_cast<QMenu*>(QApplication::activePopupWidget()) != nullptr; },
        [caption, entries] {
            auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
            QAction* chosen = nullptr;
            for (QAction* action : menu->actions()) {
                *entries << action->text();
                // There is no break, so when captions repeat, the last matching action is the one
                // clicked.
                if (action->text() == caption) {
                    chosen = action;
                }
            }
            if (chosen == nullptr) {
                menu->close();
                return;
            }
            QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(chosen).center());
        });
    const QPoint inside(5, 5);
    // A mouse context-menu event at (5, 5) inside the field, with its global position, as a
    // right-click would send it.
    QContextMenuEvent event(QContextMenuEvent::Mouse, inside, field->mapToGlobal(inside));
    QApplication::sendEvent(field, &event);
    return *entries;
}

std::unique_ptr<WhenTrue> AnswerFileDialog(const QString& path, QString* suggested) {
    return std::make_unique<WhenTrue>(
        [] { return qobject_cast<QFileDialog*>(QApplication::activeModalWidget()) != nullptr; },
        [path, suggested] {
            auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // value(0) yields an empty string when the dialog has no selection, so suggested then
            // becomes empty.
            if (suggested != nullptr)
                *suggested = QFileInfo(dialog->selectedFiles().value(0)).fileName();
            dialog->selectFile(path);
            static_cast<QDialog*>(dialog)->accept(); // as the Save button does
        });
}

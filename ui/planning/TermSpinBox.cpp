#include "ui/planning/TermSpinBox.h"

#include "loan/arithmetic/FullWidth.h"
#include "toolkit/Text.h"

#include <QLineEdit>

TermSpinBox::TermSpinBox(QWidget* parent) : QSpinBox(parent) {
    // Connected after the spin box's own handler, which sets the value first.
    connect(lineEdit(), &QLineEdit::textChanged, this, &TermSpinBox::Typed);
}

QValidator::State TermSpinBox::validate(QString& input, int& pos) const {
    const QString narrow = toolkit::ToQString(loan::NarrowFullWidth(toolkit::ToUtf8(input)));
    if (narrow != input) {
        // Each full-width digit becomes one ASCII digit: the cursor stays put.
        input = narrow;
    }
    const QValidator::State state = QSpinBox::validate(input, pos);
    return state == QValidator::Invalid ? QValidator::Intermediate : state;
}

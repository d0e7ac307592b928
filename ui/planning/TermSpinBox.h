#pragma once

#include <QSpinBox>

// A spin box for a term's years or months that takes what a Japanese input
// method types: full-width digits become ASCII as they are typed. Any other
// key is kept in the box rather than dropped, so that the dialog can say
// what is wrong; hasAcceptableInput() is false then.
class TermSpinBox : public QSpinBox {
    Q_OBJECT

public:
    explicit TermSpinBox(QWidget* parent);

signals:
    // The text changed, whether or not it is a value: after valueChanged.
    void Typed();

protected:
    QValidator::State validate(QString& input, int& pos) const override;
};

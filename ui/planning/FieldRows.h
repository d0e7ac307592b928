#pragma once

class QFormLayout;
class QLineEdit;
class QString;
class QWidget;

// A labelled field in `form`, named `name` for tests and `caption` for a
// screen reader; the label's Alt key focuses it.
QLineEdit* AddFieldRow(QWidget* parent, QFormLayout* form, const QString& caption, const char* name,
                       const QString& text);

// AddFieldRow for an amount, with its amount in myriad notation beside it as
// it is typed (so that 1000000 and 10000000 cannot be confused), blank while
// the text is no amount.
QLineEdit* AddAmountRow(QWidget* parent, QFormLayout* form, const QString& caption,
                        const char* name, const QString& text);

/*
 * Builds the planning dialogs' labelled form rows: a caption label and a line edit, with an amount
 * row adding a label beside the field that shows the typed amount again. NewField and NewCaption
 * are shared by both kinds of row; the echo follows every change of the text.
 */
#include "ui/planning/FieldRows.h"

#include "ui/planning/PlanFigures.h"
#include "ui/planning/TypedNumbers.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>

namespace {

QLineEdit* NewField(QWidget* parent, const QString& caption, const char* name,
                    const QString& text) {
    auto* field = new QLineEdit(text, parent);
    field->setObjectName(QString::fromLatin1(name));
    // The screen reader gets the caption without the colon the visible label adds.
    field->setAccessibleName(caption);
    return field;
}

QLabel* NewCaption(QWidget* parent, const QString& caption, QLineEdit* field) {
    auto* label = new QLabel(caption + QStringLiteral(":"), parent);
    // The buddy lets the label's Alt key put focus in the field.
    label->setBuddy(field);
    return label;
}

} // namespace

QLineEdit* AddFieldRow(QWidget* parent, QFormLayout* form, const QString& caption, const char* name,
                       const QString& text) {
    QLineEdit* field = NewField(parent, caption, name, text);
    form->addRow(NewCaption(parent, caption, field), field);
    return field;
}

QLineEdit* AddAmountRow(QWidget* parent, QFormLayout* form, const QString& caption,
                        const char* name, const QString& text) {
    QLineEdit* field = NewField(parent, caption, name, text);
    auto* echo = new QLabel(parent);
    echo->setObjectName(QString::fromLatin1(name) + QStringLiteral("Echo"));
    echo->setAccessibleName(caption + QStringLiteral("の金額"));
    // Re-reads the whole text each time; when ReadYen finds no amount the echo goes blank rather
    // than keeping the last one.
    const auto show = [field, echo, caption] {
        const Typed<loan::Amount> read = ReadYen(field->text(), caption);
        echo->setText(read.Value ? YenText(*read.Value) : QString());
    };
    // With echo as context, the connection ends when echo is destroyed.
    QObject::connect(field, &QLineEdit::textChanged, echo, show);
    // Run once now, so a field opened with text already shows its echo.
    show();
    auto* row = new QHBoxLayout;
    // Equal stretch: field and echo share the row's width half and half.
    row->addWidget(field, 1);
    row->addWidget(echo, 1);
    form->addRow(NewCaption(parent, caption, field), row);
    return field;
}

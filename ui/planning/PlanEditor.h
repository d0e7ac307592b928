#pragma once

#include "ui/planning/PlanFile.h"

#include <QWidget>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class RowsTable;
class TermSpinBox;

// The inputs of one plan of the comparison, each kept as typed: the one
// place where the fields become the plan file's PlanText and back.
class PlanEditor : public QWidget {
    Q_OBJECT

public:
    explicit PlanEditor(QWidget* parent);

    // The plan as typed. A term box that holds no number gives its last value
    // (Problem() says so).
    PlanText Text() const;
    // Fills every field from `plan`: the rows table gets its rows (and at
    // least the rows it starts with).
    void SetText(const PlanText& plan);
    QString Name() const;
    // What is wrong with a number box (the term, a bonus month, the first
    // payment month) that holds no number in its range, naming `planName`;
    // "" when each holds one.
    QString Problem(const QString& planName) const;

signals:
    // An input the figures come from changed.
    void Changed();
    // The name changed.
    void Renamed();
    // Enter was pressed in the rate-change rows.
    void Submitted();

private:
    void ShowChoices();

    QLineEdit* name_ = nullptr;
    QLineEdit* principal_ = nullptr;
    QLineEdit* rate_ = nullptr;
    QComboBox* by_ = nullptr;
    QLineEdit* repayment_ = nullptr;
    TermSpinBox* years_ = nullptr;
    TermSpinBox* months_ = nullptr;
    QComboBox* method_ = nullptr;
    QLineEdit* firstBonus_ = nullptr;
    TermSpinBox* firstBonusMonth_ = nullptr;
    QLineEdit* secondBonus_ = nullptr;
    TermSpinBox* secondBonusMonth_ = nullptr;
    QCheckBox* start_ = nullptr;
    TermSpinBox* startYear_ = nullptr;
    TermSpinBox* startMonth_ = nullptr;
    QComboBox* rule_ = nullptr;
    RowsTable* rows_ = nullptr;
    QLabel* principalNote_ = nullptr;
};

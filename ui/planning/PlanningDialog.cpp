#include "ui/planning/PlanningDialog.h"

#include <QDialogButtonBox>
#include <QLabel>
#include <QScreen>
#include <QScrollArea>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

PlanningDialog::PlanningDialog(QWidget* parent) : QDialog(parent) {
    setSizeGripEnabled(true);
}

void PlanningDialog::SetContent(QWidget* content, QDialogButtonBox* buttons) {
    scroll_ = new QScrollArea(this);
    scroll_->setObjectName(QStringLiteral("Content"));
    scroll_->setFrameShape(QFrame::NoFrame);
    scroll_->setWidgetResizable(true);
    scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab goes through the controls inside, and the area scrolls to each;
    // the area itself is no stop.
    scroll_->setFocusPolicy(Qt::NoFocus);
    scroll_->setWidget(content);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(scroll_, 1);
    layout->addWidget(buttons);
}

void PlanningDialog::FitToContent() {
    const QScreen* shown = screen();
    if (scroll_ == nullptr || shown == nullptr) {
        return;
    }
    const QRect free = shown->availableGeometry();
    // The frame the window system adds around the window also has to fit.
    const QRect frame = frameGeometry();
    const QSize frameExtra = frame.size() - size();
    const QSize room = free.size() - frameExtra;

    // The content whole, with room for a scroll bar should it still scroll.
    const QSize content = scroll_->widget()->sizeHint();
    const QSize around = size() - scroll_->viewport()->size();
    const int scrollBar = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
    // A sentence that wraps is given the width to stand on one line where the
    // screen has it: a layout sizes a word-wrapped label by its other
    // contents, so a sentence a little longer than those would otherwise
    // leave its last characters alone on a line (「す。」).
    int width = content.width();
    const QWidget* body = scroll_->widget();
    for (const QLabel* label : body->findChildren<QLabel*>()) {
        if (!label->wordWrap() || !label->isVisibleTo(body) || label->text().isEmpty()) {
            continue;
        }
        int line = 0;
        for (const QString& part : label->text().split(QLatin1Char('\n'))) {
            line = std::max(line, label->fontMetrics().horizontalAdvance(part));
        }
        // The margins of the layouts around it, taken as the same on both sides.
        const int besideLabel = 2 * label->mapTo(body, QPoint(0, 0)).x();
        width = std::max(width, line + 2 * (label->margin() + std::max(label->indent(), 0)) +
                                    besideLabel + 4);
    }
    const QSize wanted(width + around.width() + scrollBar, content.height() + around.height());
    resize(wanted.expandedTo(size()).boundedTo(room));

    // Wholly on the screen: moved in from any edge it crosses.
    QRect placed(frame.topLeft(), size() + frameExtra);
    placed.moveRight(std::min(placed.right(), free.right()));
    placed.moveBottom(std::min(placed.bottom(), free.bottom()));
    placed.moveLeft(std::max(placed.left(), free.left()));
    placed.moveTop(std::max(placed.top(), free.top()));
    move(placed.topLeft());
}

void PlanningDialog::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!fitted_) {
        fitted_ = true;
        FitToContent();
    }
}

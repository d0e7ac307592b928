#include "ui/planning/ScrollingDialog.h"

#include <QDialog>
#include <QGuiApplication>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>

void LayOutScrolling(QDialog* dialog, QWidget* body, QWidget* buttons) {
    auto* scroll = new QScrollArea(dialog);
    scroll->setObjectName(QStringLiteral("Scroll"));
    scroll->setAccessibleName(dialog->windowTitle());
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    // The body's own controls take the focus, not the area around them.
    scroll->setFocusPolicy(Qt::NoFocus);
    scroll->setWidget(body);
    auto* layout = new QVBoxLayout(dialog);
    layout->addWidget(scroll, 1);
    layout->addWidget(buttons);
    dialog->setSizeGripEnabled(true);

    QWidget* anchor = dialog->parentWidget();
    QScreen* screen = anchor != nullptr ? anchor->screen() : QGuiApplication::primaryScreen();
    const QRect available = screen->availableGeometry();
    // Room for the window manager's frame and title bar.
    constexpr int FrameRoom = 40;
    // Wrapped sentences need the height they take at the width they get.
    const int scrollBar = scroll->verticalScrollBar()->sizeHint().width();
    const int width =
        std::min(body->sizeHint().width() + scrollBar + 24, available.width() - FrameRoom / 2);
    const int bodyWidth = width - scrollBar - 24;
    const int bodyHeight =
        body->hasHeightForWidth() ? body->heightForWidth(bodyWidth) : body->sizeHint().height();
    // Two lines to spare for a result sentence that wraps once more than at the start.
    const int spare = 32 + 2 * dialog->fontMetrics().lineSpacing();
    const QSize size(width, std::min(bodyHeight + buttons->sizeHint().height() + spare,
                                     available.height() - FrameRoom));
    dialog->resize(size);
    QRect frame(QPoint(), size);
    frame.moveCenter(anchor != nullptr ? anchor->geometry().center() : available.center());
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() - size.width())));
    frame.moveTop(std::clamp(frame.top(), available.top() + FrameRoom / 2,
                             std::max(available.top(), available.bottom() - size.height())));
    dialog->move(frame.topLeft());
}

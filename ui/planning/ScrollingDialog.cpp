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
    const QSize wanted =
        body->sizeHint() + QSize(scroll->verticalScrollBar()->sizeHint().width() + 24,
                                 buttons->sizeHint().height() + 32);
    const QSize size(std::min(wanted.width(), available.width() - FrameRoom / 2),
                     std::min(wanted.height(), available.height() - FrameRoom));
    dialog->resize(size);
    QRect frame(QPoint(), size);
    frame.moveCenter(anchor != nullptr ? anchor->geometry().center() : available.center());
    frame.moveLeft(std::clamp(frame.left(), available.left(),
                              std::max(available.left(), available.right() - size.width())));
    frame.moveTop(std::clamp(frame.top(), available.top() + FrameRoom / 2,
                             std::max(available.top(), available.bottom() - size.height())));
    dialog->move(frame.topLeft());
}

#include "toolkit/Forms.h"

#include "toolkit/Application.h"
#include "toolkit/Menus.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QLayout>
#include <QMenuBar>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include <algorithm>
#include <optional>
#include <vector>

namespace {

// How long the first show waits for a window manager to frame the window:
// FrameTries looks, FramePollMs apart. A busy machine takes its time; without
// a window manager no frame comes at all.
constexpr int FramePollMs = 20;
constexpr int FrameTries = 100;

// Two widgets side by side: the first keeps its own width, the second takes
// the rest; both get the full height.
class DockLayout : public QLayout {
public:
    DockLayout(QWidget* parent, QWidget* left, QWidget* rest) : QLayout(parent) {
        setContentsMargins(0, 0, 0, 0);
        setSpacing(0);
        addWidget(left);
        addWidget(rest);
    }
    ~DockLayout() override {
        for (QLayoutItem* item : items_) {
            delete item;
        }
    }

    void addItem(QLayoutItem* item) override { items_.push_back(item); }
    int count() const override { return static_cast<int>(items_.size()); }
    QLayoutItem* itemAt(int index) const override {
        return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
    }
    QLayoutItem* takeAt(int index) override {
        if (index < 0 || index >= count()) {
            return nullptr;
        }
        QLayoutItem* item = items_[static_cast<std::size_t>(index)];
        items_.erase(items_.begin() + index);
        return item;
    }
    // The window's own size limit is the only one: the docked widgets impose none.
    QSize minimumSize() const override { return {0, 0}; }
    QSize sizeHint() const override {
        QSize hint;
        for (QLayoutItem* item : items_) {
            if (QWidget* widget = item->widget()) {
                hint.rwidth() += widget->width();
                hint.rheight() = std::max(hint.height(), widget->height());
            }
        }
        return hint;
    }
    void setGeometry(const QRect& rect) override {
        QLayout::setGeometry(rect);
        if (items_.size() != 2 || !items_[0]->widget() || !items_[1]->widget()) {
            return;
        }
        QWidget* left = items_[0]->widget();
        QWidget* rest = items_[1]->widget();
        const int leftWidth = std::min(left->width(), rect.width());
        left->setGeometry(rect.x(), rect.y(), leftWidth, rect.height());
        rest->setGeometry(rect.x() + leftWidth, rect.y(), rect.width() - leftWidth, rect.height());
    }

private:
    std::vector<QLayoutItem*> items_;
};

// The window manager's frame around `widget`, as far as known; nothing while
// the frame is still being made. The platform window hears of a new frame
// first; the widget's own idea of it changes only when the window moves or is
// resized.
//
// Until the window manager publishes the frame's extents, Qt measures the
// frame window around ours instead. A window manager puts our window into its
// frame window before it gives that frame its size (openbox creates it 1 x 1);
// measured in between, the right and bottom margins come out negative by about
// the window's own size, and a smallest size made from them is about twice the
// window's, more than a small screen holds. No real frame has a negative
// margin.
std::optional<QMargins> FrameMargins(const QWidget& widget) {
    const QWindow* window = widget.windowHandle();
    if (window == nullptr) {
        return QMargins();
    }
    const QMargins frame = window->frameMargins();
    if (frame.left() < 0 || frame.top() < 0 || frame.right() < 0 || frame.bottom() < 0) {
        return std::nullopt;
    }
    return frame;
}

int MenuBarHeight(const QMainWindow& window, int width) {
    QWidget* bar = window.menuWidget();
    if (bar == nullptr || bar->isHidden()) {
        return 0;
    }
    bar->ensurePolished();
    int height = bar->sizeHint().height();
    if (bar->hasHeightForWidth()) {
        height = std::max(height, bar->heightForWidth(width));
    }
    return height;
}

} // namespace

TForm::TForm(TObject* /*owner: the application keeps its forms*/) : TControl(nullptr) {
    QFont font;
    // Where Tahoma is missing, fontconfig stands in for it with a Japanese
    // font under a Japanese locale; that font's taller lines (16 px at this
    // size) cut the descenders in the 13-pixel labels. DejaVu Sans, what it
    // picks otherwise, comes next; Noto supplies the kana and kanji when
    // several Japanese fonts are installed.
    font.setFamilies({QStringLiteral("Tahoma"), QStringLiteral("DejaVu Sans"),
                      QStringLiteral("Noto Sans CJK JP")});
    font.setPixelSize(11);
    setFont(font);
    setBackgroundRole(QPalette::Button);
    auto* client = new QWidget(this);
    client->setObjectName(QStringLiteral("Client"));
    setCentralWidget(client);
}

QWidget* TForm::Client() const {
    return centralWidget();
}

void TForm::SetCaption(std::string_view caption) {
    const QString text = toolkit::ToQString(caption);
    setWindowTitle(text);
    setAccessibleName(text);
}

void TForm::SetClientSize(int width, int height) {
    clientWidth_ = width;
    clientHeight_ = height;
    ApplyClientSize();
}

void TForm::SetMinFrameSize(int width, int height) {
    minFrameWidth_ = width;
    minFrameHeight_ = height;
    ApplyMinFrameSize();
}

void TForm::SetMenu(TMainMenu* menu) {
    setMenuBar(menu);
    if (!shown_) {
        ApplyClientSize();
    }
}

void TForm::DockLeftAndFill(QWidget* left, QWidget* rest) {
    delete Client()->layout();
    new DockLayout(Client(), left, rest);
}

void TForm::Close() {
    if (Application != nullptr && Application->MainForm() == this) {
        Application->Terminate();
        return;
    }
    hide();
}

void TForm::showEvent(QShowEvent* event) {
    if (!shown_ && !event->spontaneous()) {
        shown_ = true;
        // The menu bar has its final font and items only now.
        ApplyClientSize();
        CentreOnDesktop();
        // Under a window manager the frame is known only once the window has
        // been framed; a size limit applied before would count the frame as
        // part of the window and make it larger than asked.
        WaitForFrame(FrameTries);
    }
    QMainWindow::showEvent(event);
}

void TForm::closeEvent(QCloseEvent* event) {
    if (Application != nullptr && Application->MainForm() == this) {
        // The close box and Alt+F4 end the program the way Close does: the
        // window stays until the message loop ends, since a handler running
        // a loop of its own may still be writing to it.
        event->ignore();
        Application->Terminate();
        return;
    }
    QMainWindow::closeEvent(event);
}

void TForm::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    ApplyMinFrameSize();
}

void TForm::WaitForFrame(int triesLeft) {
    if (frameSettled_) {
        return;
    }
    // Qt hears of the frame without telling the widget, so look for it.
    const std::optional<QMargins> frame = FrameMargins(*this);
    if ((frame && !frame->isNull()) || triesLeft <= 0) {
        SettleFrame();
        return;
    }
    QTimer::singleShot(FramePollMs, this, [this, triesLeft] { WaitForFrame(triesLeft - 1); });
}

void TForm::SettleFrame() {
    if (frameSettled_) {
        return;
    }
    frameSettled_ = true;
    ApplyMinFrameSize();
    // Centred again now that the frame, and perhaps a larger size, are known.
    CentreOnDesktop();
}

void TForm::ApplyClientSize() {
    if (clientWidth_ < 0) {
        return;
    }
    resize(clientWidth_, clientHeight_ + MenuBarHeight(*this, clientWidth_));
}

void TForm::ApplyMinFrameSize() {
    if (!frameSettled_ || (minFrameWidth_ <= 0 && minFrameHeight_ <= 0)) {
        return;
    }
    // A frame still being made leaves the smallest size as the last whole
    // frame set it: a larger one would make the window grow for good.
    const std::optional<QMargins> frame = FrameMargins(*this);
    if (!frame) {
        return;
    }
    const QSize least(std::max(0, minFrameWidth_ - frame->left() - frame->right()),
                      std::max(0, minFrameHeight_ - frame->top() - frame->bottom()));
    if (least != minimumSize()) {
        setMinimumSize(least);
    }
}

void TForm::CentreOnDesktop() {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
        return;
    }
    const QRect desktop = screen->virtualGeometry();
    const QMargins frame = FrameMargins(*this).value_or(QMargins());
    const QSize outer = size().grownBy(frame);
    const int left = desktop.left() + desktop.width() / 2 - outer.width() / 2;
    const int top = desktop.top() + desktop.height() / 2 - outer.height() / 2;
    const QPoint corner(std::max(left, desktop.left()), std::max(top, desktop.top()));
    // The frame goes to `corner`, the window inside it.
    move(corner + QPoint(frame.left(), frame.top()) - (geometry().topLeft() - pos()));
}

#pragma once

#include <QDialog>

class QDialogButtonBox;
class QScrollArea;

// A planning window that fits the screen it opens on: its content scrolls
// inside the window, the buttons stay in view below it, the user may resize
// it, and it opens as large as its content needs but never larger than the
// screen's free area, wholly on that screen.
class PlanningDialog : public QDialog {
    Q_OBJECT

public:
    explicit PlanningDialog(QWidget* parent);

protected:
    // Puts `content` (which this dialog then owns) above `buttons`.
    void SetContent(QWidget* content, QDialogButtonBox* buttons);
    // Grows the window towards what its content now needs, within the
    // screen's free area, and keeps it there: after results appear.
    void FitToContent();

    void showEvent(QShowEvent* event) override;

private:
    QScrollArea* scroll_ = nullptr;
    bool fitted_ = false;
};

#pragma once

class QDialog;
class QWidget;

// Lays `dialog` out as `body` in a scroll area above `buttons`, so that a
// body taller or wider than the screen scrolls while the buttons stay in
// view, and sizes the dialog to its contents within the screen's available
// area, centred on `dialog`'s parent (or the screen) and fully on it.
void LayOutScrolling(QDialog* dialog, QWidget* body, QWidget* buttons);

#pragma once

// What the string grid's view shows, for tests in any folder. Header-only.

#include "toolkit/StringGrid.h"

#include <QTest>

// Waits until the grid's view knows its row and column counts: the grid tells
// it at its next flush, which a repaint can put off by about 116 ms. False
// after QTest's default deadline (the caller fails the test).
[[nodiscard]] inline bool ViewCaughtUp(const TStringGrid& grid) {
    return QTest::qWaitFor([&] {
        return grid.model()->rowCount() == grid.RowCount() - 1 &&
               grid.model()->columnCount() == grid.ColCount() - 1;
    });
}

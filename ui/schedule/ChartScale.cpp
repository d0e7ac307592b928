/*
 * Picks the grid step for the chart axes and formats their labels in the C locale, with a dot as
 * the decimal mark whatever the user's locale.
 */
#include "ui/schedule/ChartScale.h"

#include <QLocale>

#include <cmath>

double NiceStep(double span, int count) {
    if (span <= 0) {
        return 1;
    }
    const double raw = span / count;
    const double power = std::pow(10.0, std::floor(std::log10(raw)));
    for (const double factor : {1.0, 2.0, 5.0, 10.0}) {
        if (factor * power >= raw) {
            return factor * power;
        }
    }
    return 10 * power;
}

QString ScaleText(double value) {
    return QLocale::c().toString(value, 'f', value == std::floor(value) ? 0 : 1);
}

#pragma once

// What a QtTest needs from the machine it runs on (a tool, a right). On a
// developer's machine a lack skips the test with the reason; under CI=true,
// where every package is installed and the tests run as root, a lack is a
// fault of the machine and fails the test, so that nothing passes untested.
// Header-only, for any test folder.

#include <QString>
#include <QTest>
#include <QtGlobal>

inline bool RunningInCi() {
    return qEnvironmentVariable("CI") == QLatin1String("true");
}

// Ends the test function unless `condition` holds: a failure under CI=true,
// else a skip, each saying `reason` (a QString or a C string).
#define REQUIRE_OR_SKIP(condition, reason)                                                         \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            const QString requirementReason_ = QString(reason);                                    \
            if (RunningInCi()) {                                                                   \
                QFAIL(qPrintable("under CI=true this is required: " + requirementReason_));        \
            }                                                                                      \
            QSKIP(qPrintable(requirementReason_));                                                 \
        }                                                                                          \
    } while (false)

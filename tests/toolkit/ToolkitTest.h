#pragma once

// The application object and QtTest's runner for one test class.

#include "toolkit/Application.h"

#include <QTest>

template <class Tests> int RunToolkitTests(int argc, char** argv) {
    TApplication application(argc, argv);
    application.Initialize();
    application.SetTitle("ゾメルカ");
    Tests tests;
    return QTest::qExec(&tests, argc, argv);
}

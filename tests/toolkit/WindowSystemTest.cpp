// Whether a window system can start, decided from the environment before the
// application object exists. The real program's start without a display is
// tested in tests/app.

#include "toolkit/WindowSystem.h"

#include <QTest>

class WindowSystemTest : public QObject {
    Q_OBJECT

private slots:
    void windowSystemAvailable_data();
    void windowSystemAvailable();
};

void WindowSystemTest::windowSystemAvailable_data() {
    QTest::addColumn<QString>("platform");
    QTest::addColumn<QString>("display");
    QTest::addColumn<QString>("waylandDisplay");
    QTest::addColumn<bool>("available");

    QTest::newRow("nothing at all") << "" << "" << "" << false;
    QTest::newRow("X display") << "" << ":0" << "" << true;
    QTest::newRow("Wayland display") << "" << "" << "wayland-0" << true;
    QTest::newRow("xcb asked, no DISPLAY") << "xcb" << "" << "wayland-0" << false;
    QTest::newRow("xcb asked with DISPLAY") << "xcb" << ":99" << "" << true;
    QTest::newRow("xcb with options") << "xcb:nograb" << ":0" << "" << true;
    QTest::newRow("XCB in capitals") << "XCB" << "" << "" << false;
    QTest::newRow("wayland asked, only X") << "wayland" << ":0" << "" << false;
    QTest::newRow("wayland-egl with WAYLAND_DISPLAY") << "wayland-egl" << "" << "w" << true;
    QTest::newRow("fallbacks, the second can start") << "wayland;xcb" << ":0" << "" << true;
    QTest::newRow("fallbacks, none can start") << "wayland;xcb" << "" << "" << false;
    QTest::newRow("empty fallbacks") << ";;" << "" << "" << false;
    QTest::newRow("offscreen") << "offscreen" << "" << "" << true;
    QTest::newRow("minimal") << "minimal" << "" << "" << true;
    QTest::newRow("vnc with options") << "vnc:size=800x600" << "" << "" << true;
    QTest::newRow("options without a name") << ":size=800x600" << "" << "" << false;
}

void WindowSystemTest::windowSystemAvailable() {
    QFETCH(QString, platform);
    QFETCH(QString, display);
    QFETCH(QString, waylandDisplay);
    QFETCH(bool, available);
    QCOMPARE(WindowSystemAvailable(
                 {platform.toStdString(), display.toStdString(), waylandDisplay.toStdString()}),
             available);
}

QTEST_APPLESS_MAIN(WindowSystemTest)

#include "WindowSystemTest.moc"

// Whether a window system can start, decided from the environment and the
// display servers' answers before the application object exists. The real
// program's start without a display is tested in tests/app.

#include "toolkit/WindowSystem.h"

#include <QTest>

#include <iterator>

using toolkit::DisplayServer;
using toolkit::WindowSystemAvailable;
using toolkit::WindowSystemEnvironment;

// Tests WindowSystemAvailable as a function of three environment variables and, in the second
// test, of an answer given for each display server, so no real server is asked and no display is
// needed.
class WindowSystemTest : public QObject {
    Q_OBJECT

private slots:
    // Rows are built from Cases by index, and each row takes its case's name as its title.
    void windowSystemAvailable_data();
    void windowSystemAvailable();
    void serversThatDoNotAnswer_data();
    void serversThatDoNotAnswer();
};

namespace {

// One expectation: the three variables as given and whether a window system should start under
// them. Outside Windows the empty environment fails, while a bare DISPLAY or WAYLAND_DISPLAY is
// enough.
struct Case {
    const char* name;
    WindowSystemEnvironment environment; // QT_QPA_PLATFORM, DISPLAY, WAYLAND_DISPLAY
    bool available;
};

// A semicolon list of platforms passes when one entry can start: "wayland;xcb" with only DISPLAY
// set passes through xcb. ";;" names no platform and fails. Offscreen, minimal and vnc need no
// server. Options with no name before the colon fail.
const Case Cases[] = {
#ifdef _WIN32
    // Qt tries its Windows platform, which needs no display server.
    {"nothing at all", {"", "", ""}, true},
    {"windows asked", {"windows", "", ""}, true},
#else
    {"nothing at all", {"", "", ""}, false},
    {"X display", {"", ":0", ""}, true},
    {"Wayland display", {"", "", "wayland-0"}, true},
#endif
    {"xcb asked, no DISPLAY", {"xcb", "", "wayland-0"}, false},
    {"xcb asked with DISPLAY", {"xcb", ":99", ""}, true},
    {"xcb with options", {"xcb:nograb", ":0", ""}, true},
    {"XCB in capitals, no DISPLAY", {"XCB", "", ""}, false},
    {"wayland asked, only X", {"wayland", ":0", ""}, false},
    {"wayland-egl with WAYLAND_DISPLAY", {"wayland-egl", "", "w"}, true},
    {"fallbacks, the second can start", {"wayland;xcb", ":0", ""}, true},
    {"fallbacks, none can start", {"wayland;xcb", "", ""}, false},
    {"empty fallbacks", {";;", "", ""}, false},
    {"offscreen", {"offscreen", "", ""}, true},
    {"minimal", {"minimal", "", ""}, true},
    {"vnc with options", {"vnc:size=800x600", "", ""}, true},
    {"options without a name", {":size=800x600", "", ""}, false},
};

// The same environments, now with servers that may not answer.
struct ServerCase {
    // xAnswers and waylandAnswers are what the answering function returns for each server. A
    // display that is named but does not answer counts as absent, so "xcb;offscreen" still starts
    // through offscreen.
    const char* name;
    WindowSystemEnvironment environment;
    bool xAnswers;
    bool waylandAnswers;
    bool available;
};

const ServerCase ServerCases[] = {
#ifdef _WIN32
    {"no platform asked, servers gone", {"", ":0", "wayland-0"}, false, false, true},
#else
    {"X server gone", {"", ":0", ""}, false, true, false},
    {"X server gone, Wayland there", {"", ":0", "wayland-0"}, false, true, true},
    {"both gone", {"", ":0", "wayland-0"}, false, false, false},
#endif
    {"xcb asked, server gone", {"xcb", ":0", ""}, false, true, false},
    {"xcb server gone, offscreen next", {"xcb;offscreen", ":0", ""}, false, false, true},
    {"wayland asked, compositor gone", {"wayland", "", "wayland-0"}, true, false, false},
    {"offscreen needs no server", {"offscreen", ":0", "wayland-0"}, false, false, true},
};

} // namespace

// Each row carries only an index into Cases, so the environment type needs no registration with
// Qt's meta-type system.
void WindowSystemTest::windowSystemAvailable_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(std::size(Cases)); ++i) {
        QTest::newRow(Cases[i].name) << i;
    }
}

void WindowSystemTest::windowSystemAvailable() {
    QFETCH(int, index);
    QCOMPARE(WindowSystemAvailable(Cases[index].environment), Cases[index].available);
}

void WindowSystemTest::serversThatDoNotAnswer_data() {
    QTest::addColumn<int>("index");
    for (int i = 0; i < static_cast<int>(std::size(ServerCases)); ++i) {
        QTest::newRow(ServerCases[i].name) << i;
    }
}

void WindowSystemTest::serversThatDoNotAnswer() {
    QFETCH(int, index);
    const ServerCase& row = ServerCases[index];
    // DisplayServer::X11 reads xAnswers, and every other value reads waylandAnswers.
    const auto answers = [&row](DisplayServer server) {
        return server == DisplayServer::X11 ? row.xAnswers : row.waylandAnswers;
    };
    QCOMPARE(WindowSystemAvailable(row.environment, answers), row.available);
}

// QTEST_APPLESS_MAIN creates no QApplication, which matches a check made before any application
// object exists.
QTEST_APPLESS_MAIN(WindowSystemTest)

#include "WindowSystemTest.moc"

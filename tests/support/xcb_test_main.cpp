// The main() of test executables that need the real X windowing system: a virtual X server of
// their own (Xvfb), Qt on its xcb platform there, then the one QApplication, made before the tests
// run. Listing the tests (the build's test discovery) needs no display and starts none.
#include "support/qt_test_start.h"
#include "support/virtual_x_server.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

int main(int argc, char** argv) {
    bool listing = false;
    for (int i = 1; i < argc; ++i)
        listing = listing || std::strcmp(argv[i], "--gtest_list_tests") == 0;
    dalmiro::test::VirtualXServer server;
    if (listing) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    } else {
        std::string error;
        const std::string display = server.Start(error);
        if (display.empty()) {
            std::fprintf(stderr, "no virtual X server: %s\n", error.c_str());
            return 1;
        }
        // Whatever the test environment says (the suite's default is offscreen): xcb, here.
        qputenv("DISPLAY", display.c_str());
        qputenv("QT_QPA_PLATFORM", "xcb");
    }
    dalmiro::test::PrepareQtForTests();
    int result = 0;
    {
        QApplication app(argc, argv);
        QApplication::setQuitOnLastWindowClosed(false);
        testing::InitGoogleTest(&argc, argv);
        result = RUN_ALL_TESTS();
    }
    return result;
}

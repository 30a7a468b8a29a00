// The tests that need Qt run inside one application object, on Qt's offscreen platform, so that they
// need no display. The Windows build's Qt has no offscreen platform (that needs FreeType, which Windows
// does without): there they run on the Windows platform, under Wine on an X server of their own.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char** argv) {
#ifndef _WIN32
    qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}

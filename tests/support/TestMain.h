#pragma once

#include "TestSettings.h"

#include <QTest>

// Points the offscreen platform at a screen of `width` x `height` at 96 dpi,
// in place of its default, for tests of what fits on a given screen. The
// folder holding the screen's description lives as long as the process.
bool UseOffscreenScreen(int width, int height);

// QTEST_MAIN with the settings sent to a temporary folder before the test
// object exists, so nothing a test does reaches the user's settings; `prepare`
// runs before the application exists.
#define TCX_TEST_MAIN_AFTER(TestObject, prepare)                                                   \
  int main(int argc, char *argv[]) {                                                               \
    if (!(prepare))                                                                                \
      return 1;                                                                                    \
    QApplication app(argc, argv);                                                                  \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
    CTestSettings settings;                                                                        \
    TestObject tc;                                                                                 \
    QTEST_SET_MAIN_SOURCE_PATH                                                                     \
    return QTest::qExec(&tc, argc, argv);                                                          \
  }

#define TCX_TEST_MAIN(TestObject) TCX_TEST_MAIN_AFTER(TestObject, true)
// On a 1280 x 800 screen, the size the editor must be usable on.
#define TCX_TEST_MAIN_LAPTOP(TestObject)                                                           \
  TCX_TEST_MAIN_AFTER(TestObject, UseOffscreenScreen(1280, 800))

#define TCX_TEST_MAIN_CORE(TestObject)                                                             \
  int main(int argc, char *argv[]) {                                                               \
    QCoreApplication app(argc, argv);                                                              \
    CTestSettings settings;                                                                        \
    TestObject tc;                                                                                 \
    QTEST_SET_MAIN_SOURCE_PATH                                                                     \
    return QTest::qExec(&tc, argc, argv);                                                          \
  }

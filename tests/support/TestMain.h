/*
 * Generates main() for a test program, with or without widgets. Both macros build the application
 * first, then the temporary settings, then the test object, and hand that object to Qt Test.
 * Destruction runs the other way round, so the settings are cleared after the test object has gone
 * and while the application still exists.
 */
#pragma once

#include "TestSettings.h"

#include <QTest>

// QTEST_MAIN with the settings sent to a temporary folder before the test
// object exists, so nothing a test does reaches the user's settings.
#define TCX_TEST_MAIN(TestObject)                                                                  \
  int main(int argc, char *argv[]) {                                                               \
    QApplication app(argc, argv);                                                                  \
    app.setAttribute(Qt::AA_Use96Dpi, true);                                                       \
    CTestSettings settings;                                                                        \
    TestObject tc;                                                                                 \
    QTEST_SET_MAIN_SOURCE_PATH                                                                     \
    return QTest::qExec(&tc, argc, argv);                                                          \
  }

// The same order for tests without a GUI. QCoreApplication needs no display, but a test started
// this way must not create widgets.
#define TCX_TEST_MAIN_CORE(TestObject)                                                             \
  int main(int argc, char *argv[]) {                                                               \
    QCoreApplication app(argc, argv);                                                              \
    CTestSettings settings;                                                                        \
    TestObject tc;                                                                                 \
    QTEST_SET_MAIN_SOURCE_PATH                                                                     \
    return QTest::qExec(&tc, argc, argv);                                                          \
  }

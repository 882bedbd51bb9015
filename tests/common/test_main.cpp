// The main of every test program: a headless Qt application at 96 dpi, the German format
// settings, and the library's global state reset after each test.

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include <clocale>

namespace {

class GlobalStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { vantrel::test::ResetGlobalState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { vantrel::test::ResetGlobalState(); }
};

} // namespace

int main(int argc, char** argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_FONT_DPI", "96");
    qputenv("QT_SCALE_FACTOR", "1");
    QApplication app(argc, argv);
    // Number formatting in tests must never depend on the machine's locale.
    std::setlocale(LC_ALL, "C");
    ::testing::InitGoogleTest(&argc, argv);
    ::testing::UnitTest::GetInstance()->listeners().Append(new GlobalStateReset);
    return RUN_ALL_TESTS();
}

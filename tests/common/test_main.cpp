// The main of every test program: a headless Qt application at 96 dpi, the German format
// settings, and the library's global state reset after each test.

#include "testsupport.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>

#include <algorithm>
#include <cctype>
#include <clocale>
#include <string>

namespace {

class GlobalStateReset : public ::testing::EmptyTestEventListener {
    void OnTestStart(const ::testing::TestInfo&) override { vantrel::test::ResetGlobalState(); }
    void OnTestEnd(const ::testing::TestInfo&) override { vantrel::test::ResetGlobalState(); }
};

bool ReadableCaseName(const std::string& name)
{
    constexpr size_t kLongest = 64;
    if (name.empty() || name.size() > kLongest || !std::isalpha(static_cast<unsigned char>(name[0])))
        return false;
    return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; });
}

} // namespace

// Every parameterised case of the program has a short readable name of its own (from the
// suite's name generator), never an index or a byte dump of the row: CTest lists and reruns
// each case by that name, the same in every run.
TEST(TestNames, ParameterisedCasesHaveShortReadableNames)
{
    const ::testing::UnitTest* unit = ::testing::UnitTest::GetInstance();
    for (int i = 0; i < unit->total_test_suite_count(); ++i) {
        const ::testing::TestSuite* suite = unit->GetTestSuite(i);
        for (int j = 0; j < suite->total_test_count(); ++j) {
            const ::testing::TestInfo* info = suite->GetTestInfo(j);
            if (!info->value_param() && !info->type_param())
                continue;
            const std::string name = info->value_param() ? info->name() : suite->name();
            const std::string caseName = name.substr(name.rfind('/') + 1);
            EXPECT_TRUE(ReadableCaseName(caseName)) << suite->name() << "." << info->name();
        }
    }
}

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

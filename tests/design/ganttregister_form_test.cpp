// A form as the designer saves it with the chart and a flat button (forms/chartform.ui): uic's
// code for it is compiled into this program and sets the widgets up as a host's would; the
// chart's columns are data, set once, so retranslating the form keeps the host's columns.

#include "common/testsupport.h"
#include "ui_chartform.h"

#include <QtCore/QProcess>

using namespace vantrel;

namespace {

QStringList Captions(const TVantrel& AChart)
{
    QStringList captions;
    for (int i = 0; i < AChart.Columns()->Count(); ++i)
        captions.append(AChart.Columns()->Items(i)->Caption());
    return captions;
}

class DesignedForm : public ::testing::Test {
protected:
    void SetUp() override { ui.setupUi(&host); }

    QWidget host;
    Ui::ChartForm ui;
};

} // namespace

TEST_F(DesignedForm, SetsTheChartAndTheButtonUpAsSaved)
{
    EXPECT_EQ(Captions(*ui.chart), QStringList({QStringLiteral("Task"), QStringLiteral("Start")}));
    EXPECT_EQ(ui.chart->Columns()->Items(1)->PropertySelector(), etDateTime);
    EXPECT_EQ(ui.chart->Color(), RGB(255, 255, 224));
    EXPECT_FALSE(ui.chart->IsDesigning()) << "a host's chart runs";
    EXPECT_EQ(ui.flatButton->ColorHot(), RGB(0, 128, 255));
    EXPECT_EQ(ui.flatButton->Caption(), QStringLiteral("Print"));
    EXPECT_FALSE(ui.flatButton->Enabled()) << "the form's enabled state greys the button";
}

TEST_F(DesignedForm, RetranslatingKeepsTheColumnsTheHostSetSince)
{
    ui.chart->Columns()->Add(etSpinEdit)->SetCaption(QStringLiteral("Cost"));
    const QString columns = ui.chart->ColumnsText();
    ui.retranslateUi(&host);
    EXPECT_EQ(ui.chart->ColumnsText(), columns);
    EXPECT_EQ(Captions(*ui.chart),
              QStringList({QStringLiteral("Task"), QStringLiteral("Start"), QStringLiteral("Cost")}));
    EXPECT_EQ(ui.flatButton->Caption(), QStringLiteral("Print")) << "texts are still retranslated";
}

#ifdef VANTREL_UIC
TEST(DesignedFormCode, SetsTheColumnsInSetupUiWithoutTranslatingThem)
{
    QProcess uic;
    uic.start(QStringLiteral(VANTREL_UIC), {QStringLiteral(VANTREL_DESIGN_FORMS "/chartform.ui")});
    ASSERT_TRUE(uic.waitForFinished(30000));
    ASSERT_EQ(uic.exitCode(), 0) << uic.readAllStandardError().toStdString();
    const QString code = QString::fromUtf8(uic.readAllStandardOutput());
    const qsizetype retranslate = code.indexOf(QStringLiteral("void retranslateUi("));
    const qsizetype columns = code.indexOf(QStringLiteral("chart->setProperty(\"Columns\", QVariant(QString::fromUtf8("));
    ASSERT_GT(retranslate, 0);
    EXPECT_GT(columns, 0);
    EXPECT_LT(columns, retranslate);
    EXPECT_EQ(code.indexOf(QStringLiteral("\"Columns\""), retranslate), -1);
}
#endif

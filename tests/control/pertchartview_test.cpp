// The PERT view settings: their values on a new control, which of them a form stores, and the
// captions taken once from the text table.

#include "control/orbelle.h"
#include "control/pertchartview.h"
#include "foundation/ganttresources.h"
#include "model/pertbars.h"

#include "common/testsupport.h"

#include <gtest/gtest.h>

#include <QtCore/QMetaProperty>

using namespace vantrel;

// Checks the settings object for the PERT view that a control owns: the values it starts with,
// which of them count as stored, where its captions come from and how it is copied. Two of the
// tests walk the Qt meta-object instead of a written list, so a property added to the class is
// covered by them without an edit. The caption test depends on the order in which controls are
// created and the text table is replaced.
TEST(PertChartView, ANewControlHasATwoThousandByOneThousandCanvasWithABlackTenPixelRaster)
{
    TVantrel control;
    const TPertChartView* view = control.PertChartView();
    ASSERT_NE(view, nullptr);
    EXPECT_EQ(view->Owner(), &control);
    EXPECT_EQ(control.property("PertChartView").value<TPertChartView*>(), view);
    EXPECT_EQ(view->MaxWidth(), 2000);
    EXPECT_EQ(view->MaxHeight(), 1000);
    EXPECT_TRUE(view->AutoExpand());
    EXPECT_EQ(view->SpacingX(), 10);
    EXPECT_EQ(view->SpacingY(), 10);
    EXPECT_FALSE(view->AutoCreatePertBars());
    EXPECT_FALSE(view->AutoCreateNewRow());
    EXPECT_TRUE(view->ShowPertGrid());
    EXPECT_EQ(view->PertGridColor(), 0);
    EXPECT_EQ(view->PertCaption(), QStringLiteral("PERTDIAGRAMM"));
    EXPECT_EQ(view->PertSubCaption(), QStringLiteral("Pertdarstellung des Ablaufplanes"));
    EXPECT_EQ(view->DragPertBarType(), nbPertBarTimeSpan);
    ASSERT_NE(view->PertSelectorRect(), nullptr);
    EXPECT_FALSE(view->PertSelectorRect()->Visible());
}

TEST(PertChartView, AFormStoresOnlyTheCaptionsAndWhatDiffersFromTheDefaults)
{
    TVantrel control;
    TPertChartView* view = control.PertChartView();
    const QMetaObject* meta = view->metaObject();
    // QObject's own properties come first in the meta-object, so starting at their count leaves
    // out objectName, which belongs to the base class.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const char* name = meta->property(i).name();
        const bool caption = qstrcmp(name, "PertCaption") == 0 || qstrcmp(name, "PertSubCaption") == 0;
        EXPECT_TRUE(view->HasDeclaredDefault(name)) << name;
        EXPECT_EQ(view->IsStored(name), caption) << name;
    }
    view->SetMaxWidth(2200);
    view->SetDragPertBarType(nbPertBarNoTimeSpan);
    EXPECT_TRUE(view->IsStored("MaxWidth"));
    EXPECT_TRUE(view->IsStored("DragPertBarType"));
    // Emptying a caption turns its storing off, although the text now differs from the one the
    // control was created with.
    view->SetPertCaption(QString());
    EXPECT_FALSE(view->IsStored("PertCaption"));
}

TEST(PertChartView, CaptionsKeepTheLanguageTheyWereTakenIn)
{
    TVantrel german;
    // The table is replaced between the two constructions: the first control must keep its German
    // text and the second must pick up the English one.
    CreateDefaultRessources_ENG();
    EXPECT_EQ(german.PertChartView()->PertCaption(), QStringLiteral("PERTDIAGRAMM"));
    TVantrel english;
    EXPECT_EQ(english.PertChartView()->PertCaption(), QStringLiteral("PERTCHARTVIEW"));
    EXPECT_EQ(english.PertChartView()->PertSubCaption(), QStringLiteral("Pert view of the gantt chart"));
}

TEST(PertChartView, SettingAPropertyDoesNotRepaint)
{
    TVantrel control;
    control.show();
    control.Update();
    // Reading the count after show and Update keeps their own paints out of the comparison.
    const auto paints = control.PaintCount();
    control.PertChartView()->SetSpacingX(20);
    control.PertChartView()->SetShowPertGrid(false);
    EXPECT_EQ(control.PaintCount(), paints);
}

TEST(PertChartView, AssignCopiesEverySetting)
{
    TVantrel a;
    TVantrel b;
    TPertChartView* source = a.PertChartView();
    // These values all differ from those of a new control; a setting left at its default would
    // compare equal even if Assign skipped it.
    source->SetMaxWidth(3000);
    source->SetMaxHeight(1500);
    source->SetAutoExpand(false);
    source->SetSpacingX(12);
    source->SetSpacingY(14);
    source->SetAutoCreatePertBars(true);
    source->SetAutoCreateNewRow(true);
    source->SetShowPertGrid(false);
    source->SetPertGridColor(0x00FF00);
    source->SetPertCaption(QStringLiteral("Netz"));
    source->SetPertSubCaption(QStringLiteral("Plan"));
    source->SetDragPertBarType(nbPertBarNoTimeSpan);
    TPertChartView* target = b.PertChartView();
    target->Assign(source);
    const QMetaObject* meta = target->metaObject();
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i)
        EXPECT_EQ(meta->property(i).read(target), meta->property(i).read(source)) << meta->property(i).name();
    // The selector rectangle is not a setting: after the copy both views still have their own.
    EXPECT_NE(target->PertSelectorRect(), source->PertSelectorRect());
}

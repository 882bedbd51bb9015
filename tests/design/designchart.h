/*
 * Gives each test a new chart in design mode and the steps to fill, select and read back its
 * columns. The designer selection is one shared instance that is asked by chart, so teardown
 * clears this chart's part before the chart is destroyed.
 */
#pragma once
// A chart as the designer creates it, with columns of given kinds, and a clean designer
// selection around each test.

#include "control/orbelle.h"
#include "ganttregister_hooks.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

namespace vantrel::test {

class DesignChart : public ::testing::Test {
protected:
    void SetUp() override { chart->SetDesigning(true); }
    // A test may have destroyed its chart already; the pointer passed is then null.
    void TearDown() override { design::TDesignerColumnSelection::Instance().Clear(chart.get()); }

    void AddColumns(std::initializer_list<TGanttColumnEditorType> AKinds)
    {
        for (TGanttColumnEditorType kind : AKinds)
            chart->Columns()->Add(kind);
    }
    TGanttColumn* Column(int AIndex) const { return chart->Columns()->Items(AIndex); }
    // Replaces the selection, selecting in the order given.
    void SelectColumns(std::initializer_list<int> AIndexes)
    {
        auto& selection = design::TDesignerColumnSelection::Instance();
        selection.Clear(chart.get());
        for (int index : AIndexes)
            selection.Select(Column(index));
    }
    std::vector<TGanttColumn*> Selected() const
    {
        return design::TDesignerColumnSelection::Instance().Columns(chart.get());
    }

    std::unique_ptr<TVantrel> chart = std::make_unique<TVantrel>();
};

} // namespace vantrel::test

/*
 * Adapts a chart control to the TPrintChartSource interface: setters change the control itself and
 * const queries read its present state, so the order of calls matters and nothing a setter changes
 * is put back here.
 */
#pragma once
// The page layout's view of a chart control: what it measures and what it sets while it lays the
// chart out for print.

#include "print/ganttpagelayout.h"

#include <QtCore/QPointer>

namespace vantrel {

class TVantrel;

class VANTREL_EXPORT TVantrelPrintSource : public TPrintChartSource {
public:
    explicit TVantrelPrintSource(TVantrel* AControl);
    ~TVantrelPrintSource() override;

    // Null once the control has been destroyed, or if the source was made with null, so test the
    // result before use.
    TVantrel* Control() const { return FControl; }

    void BeginUpdate() override;
    void EndUpdate() override;
    void SetPrintBorder(int AWidth, TColor AColor) override;
    void SetStartDate(TDateTime AValue) override;
    void SetShowTimeScaleAtBottom(bool AValue) override;

    TPoint GetGraphSize(TDateTime AStart, TDateTime AEnd, bool ATree, bool ATable, bool ALegend) const override;
    int ColumnTotalWidth() const override;
    int RowsTotalHeight() const override;
    int HeaderHeight() const override;
    int SplitterWidth() const override;
    int PrintBorderWidth() const override;
    bool ShowTimeScaleAtBottom() const override;
    int GanttCellWidth() const override;
    TVantrelTimeMode TimeMode() const override;
    TDateTime FirstBarStart() const override;
    TDateTime LastBarEnd() const override;

    int RowCount() const override;
    std::int64_t RowsHeight(int AFrom, int ATo) const override;
    int FirstRowExceeding(int AFrom, std::int64_t AHeight) const override;

    std::optional<TPrintColumn> Indicator() const override;
    std::vector<TPrintColumn> VisibleColumns() const override;

private:
    // Not owned. QPointer turns null by itself when the control is destroyed, and the null tests
    // in the methods rely on that; a plain pointer would dangle.
    QPointer<TVantrel> FControl;
};

} // namespace vantrel

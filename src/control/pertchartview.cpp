/*
 * Builds, copies and describes the defaults of the PERT settings. The captions start from the text
 * table, the other settings from the header's member initialisers. Copying and the default lookup
 * each list the settings by hand, so a new property has to be added to both.
 */
#include "control/pertchartview.h"

#include "foundation/ganttresources.h"
#include "model/pertbars.h"

#include <QtCore/QVariant>

#include <utility>

namespace vantrel {

TPertChartView::TPertChartView(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
    , FPertSelectorRect(std::make_unique<TPertRangeSelector>())
{
    // Taken once: a later switch of the text table's language leaves the captions as they are.
    FPertCaption = _grs_pertchart.Text();
    FPertSubCaption = _grs_pertchartsub.Text();
}

// Defaulted here because the header only forward-declares the selection frame's class, and the
// unique_ptr needs the complete type to delete it.
TPertChartView::~TPertChartView() = default;

void TPertChartView::Assign(const TGanttOptionsPersistent* Source)
{
    const auto* source = qobject_cast<const TPertChartView*>(Source);
    // The cast yields null for a null source as well as for options of another class; either
    // leaves this object unchanged.
    if (!source || source == this)
        return;
    FMaxWidth = source->FMaxWidth;
    FMaxHeight = source->FMaxHeight;
    FAutoExpand = source->FAutoExpand;
    FSpacingX = source->FSpacingX;
    FSpacingY = source->FSpacingY;
    FAutoCreatePertBars = source->FAutoCreatePertBars;
    FAutoCreateNewRow = source->FAutoCreateNewRow;
    FShowPertGrid = source->FShowPertGrid;
    FPertGridColor = source->FPertGridColor;
    FPertCaption = source->FPertCaption;
    FPertSubCaption = source->FPertSubCaption;
    FDragPertBarType = source->FDragPertBarType;
}

// The values repeat the header's initialisers, captions aside, and must change with them: MaxWidth
// is 2000 in both places.
QVariant TPertChartView::DeclaredDefault(QByteArrayView PropertyName) const
{
    // The captions' declared default is empty, so the texts taken at creation are stored.
    static const std::pair<const char*, QVariant> table[] = {
        {"MaxWidth", QVariant::fromValue(2000)},
        {"MaxHeight", QVariant::fromValue(1000)},
        {"AutoExpand", QVariant::fromValue(true)},
        {"SpacingX", QVariant::fromValue(10)},
        {"SpacingY", QVariant::fromValue(10)},
        {"AutoCreatePertBars", QVariant::fromValue(false)},
        {"AutoCreateNewRow", QVariant::fromValue(false)},
        {"ShowPertGrid", QVariant::fromValue(true)},
        {"PertGridColor", QVariant::fromValue<TColor>(0)},
        {"PertCaption", QVariant::fromValue(QString())},
        {"PertSubCaption", QVariant::fromValue(QString())},
        {"DragPertBarType", QVariant::fromValue(nbPertBarTimeSpan)},
    };
    for (const auto& [name, value] : table) {
        if (PropertyName == QByteArrayView(name))
            return value;
    }
    // A name not in the table gets an invalid QVariant, which differs from a declared default of 0
    // or false.
    return QVariant();
}

} // namespace vantrel

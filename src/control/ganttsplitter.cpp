/*
 * Holds the look of the bar between tree and chart and converts the control's tree width to and
 * from a percentage. The width and colour setters store the value and ask the owner to update,
 * even when nothing changed. The percentage itself is not stored: reading and writing it both go
 * through SharedWidth and the owner's tree width, so it shifts when the control or the bar changes
 * width.
 */
#include "control/ganttsplitter.h"

#include "control/orbelle.h"
#include "platform/rounding.h"

#include <QtCore/QVariant>

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

namespace vantrel {

TGanttSplitter::TGanttSplitter(TVantrel* AOwner)
    : TGanttOptionsPersistent(AOwner)
{
}

TGanttSplitter::~TGanttSplitter() = default;

// Null, self or another options type changes nothing. Fields are copied directly, so no update is
// requested here, and the tree width behind OpenPercent stays as it is.
void TGanttSplitter::Assign(const TGanttOptionsPersistent* Source)
{
    const auto* source = qobject_cast<const TGanttSplitter*>(Source);
    if (!source || source == this)
        return;
    FWidth = source->FWidth;
    FColor = source->FColor;
    FColorHot = source->FColorHot;
    FDotColor = source->FDotColor;
    FDotColorHot = source->FDotColorHot;
    FFixed = source->FFixed;
}

QVariant TGanttSplitter::DeclaredDefault(QByteArrayView PropertyName) const
{
    // These values repeat the member initialisers in the class and must change together with them.
    static const std::vector<TDeclaredDefault> table = {
        {"Width", QVariant::fromValue(10)},
        {"Color", QVariant::fromValue<TColor>(clWhite)},
        {"ColorHot", QVariant::fromValue<TColor>(0x9F9FD5)},
        {"DotColor", QVariant::fromValue<TColor>(0xC0C0C0)},
        {"DotColorHot", QVariant::fromValue<TColor>(clWhite)},
        {"Fixed", QVariant::fromValue(false)},
        {"OpenPercent", QVariant::fromValue(0.0)},
    };
    return FindDeclaredDefault(table, PropertyName);
}

void TGanttSplitter::Update()
{
    OwnerUpdate();
}

void TGanttSplitter::SetWidth(int Value)
{
    FWidth = Value;
    Update();
}

void TGanttSplitter::SetColor(TColor Value)
{
    FColor = Value;
    Update();
}

void TGanttSplitter::SetColorHot(TColor Value)
{
    FColorHot = Value;
    Update();
}

void TGanttSplitter::SetDotColor(TColor Value)
{
    FDotColor = Value;
    Update();
}

void TGanttSplitter::SetDotColorHot(TColor Value)
{
    FDotColorHot = Value;
    Update();
}

void TGanttSplitter::EndDrag()
{
    FHorzDragPosition = -1;
    FDragging = false;
}

// ---------------------------------------------------------------------------------------------
// Open percent

int TGanttSplitter::SharedWidth() const
{
    // 18: the vertical scroll bar's strip and one pixel.
    return Owner() ? Owner()->width() - 18 - FWidth : 0;
}

double TGanttSplitter::GetOpenPercent() const
{
    // Without an owner this is 0, so the test below also guards the owner call. A control 1028
    // wide with a 10 pixel bar shares 1000, and a tree width of 250 reads as 25.
    const int w = SharedWidth();
    if (w <= 0)
        return 0;
    return static_cast<double>(Owner()->GetTreeWidth()) / w * 100;
}

void TGanttSplitter::SetOpenPercent(double Value)
{
    if (FFixed || !Owner() || !std::isfinite(Value))
        return;
    const int w = SharedWidth();
    // A huge percentage saturates instead of overflowing the width.
    const std::int64_t width = std::clamp<std::int64_t>(Round(w / 100.0 * Value), INT_MIN, INT_MAX);
    Owner()->SetTreeWidth(static_cast<int>(width));
}

} // namespace vantrel

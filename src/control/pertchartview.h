#pragma once
// The settings of the PERT chart the main control shows in PERT mode: the size of the PERT
// canvas and its snap grid, whether the canvas grows on demand, whether PERT bars and their
// links follow the schedule bars by themselves, the header captions and the kind of box that
// dragging creates. Every property is a plain value: setting one does not repaint, the next
// update of the control shows it.

#include "foundation/ganttconsts.h"
#include "foundation/ganttoptions.h"
#include "platform/color.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <memory>

namespace vantrel {

class TPertRangeSelector;
class TVantrel;

class VANTREL_EXPORT TPertChartView : public TGanttOptionsPersistent {
    Q_OBJECT
    Q_PROPERTY(int MaxWidth READ MaxWidth WRITE SetMaxWidth)
    Q_PROPERTY(int MaxHeight READ MaxHeight WRITE SetMaxHeight)
    Q_PROPERTY(bool AutoExpand READ AutoExpand WRITE SetAutoExpand)
    Q_PROPERTY(int SpacingX READ SpacingX WRITE SetSpacingX)
    Q_PROPERTY(int SpacingY READ SpacingY WRITE SetSpacingY)
    Q_PROPERTY(bool AutoCreatePertBars READ AutoCreatePertBars WRITE SetAutoCreatePertBars)
    Q_PROPERTY(bool AutoCreateNewRow READ AutoCreateNewRow WRITE SetAutoCreateNewRow)
    Q_PROPERTY(bool ShowPertGrid READ ShowPertGrid WRITE SetShowPertGrid)
    Q_PROPERTY(vantrel::TColor PertGridColor READ PertGridColor WRITE SetPertGridColor)
    Q_PROPERTY(QString PertCaption READ PertCaption WRITE SetPertCaption)
    Q_PROPERTY(QString PertSubCaption READ PertSubCaption WRITE SetPertSubCaption)
    Q_PROPERTY(vantrel::TCreateNewPertBarType DragPertBarType READ DragPertBarType WRITE SetDragPertBarType)

public:
    /// The captions are taken from the text table in its language at this moment.
    explicit TPertChartView(TVantrel* AOwner);
    ~TPertChartView() override;

    /// Copies every setting (not the selection frame).
    void Assign(const TGanttOptionsPersistent* Source) override;

    /// Width of the PERT canvas in pixels.
    int MaxWidth() const { return FMaxWidth; }
    void SetMaxWidth(int AValue) { FMaxWidth = AValue; }
    /// Height of the PERT canvas in pixels.
    int MaxHeight() const { return FMaxHeight; }
    void SetMaxHeight(int AValue) { FMaxHeight = AValue; }
    /// The canvas grows by 200 pixels when its scroll bars are pushed past their end.
    bool AutoExpand() const { return FAutoExpand; }
    void SetAutoExpand(bool AValue) { FAutoExpand = AValue; }
    /// Horizontal step of the grid: snapping, free positions and the drawn raster.
    int SpacingX() const { return FSpacingX; }
    void SetSpacingX(int AValue) { FSpacingX = AValue; }
    /// Vertical step of the grid.
    int SpacingY() const { return FSpacingY; }
    void SetSpacingY(int AValue) { FSpacingY = AValue; }
    /// Adding bars and links also creates PERT bars and their links.
    bool AutoCreatePertBars() const { return FAutoCreatePertBars; }
    void SetAutoCreatePertBars(bool AValue) { FAutoCreatePertBars = AValue; }
    /// A box dragged out when every row has one adds a row.
    bool AutoCreateNewRow() const { return FAutoCreateNewRow; }
    void SetAutoCreateNewRow(bool AValue) { FAutoCreateNewRow = AValue; }
    /// The raster is drawn and boxes snap to it.
    bool ShowPertGrid() const { return FShowPertGrid; }
    void SetShowPertGrid(bool AValue) { FShowPertGrid = AValue; }
    TColor PertGridColor() const { return FPertGridColor; }
    void SetPertGridColor(TColor AValue) { FPertGridColor = AValue; }
    /// Title of the PERT header.
    const QString& PertCaption() const { return FPertCaption; }
    void SetPertCaption(const QString& AValue) { FPertCaption = AValue; }
    /// Subtitle of the PERT header.
    const QString& PertSubCaption() const { return FPertSubCaption; }
    void SetPertSubCaption(const QString& AValue) { FPertSubCaption = AValue; }
    /// The layout of a box created by dragging.
    TCreateNewPertBarType DragPertBarType() const { return FDragPertBarType; }
    void SetDragPertBarType(TCreateNewPertBarType AValue) { FDragPertBarType = AValue; }

    /// The selection frame of the PERT area; owned.
    TPertRangeSelector* PertSelectorRect() const { return FPertSelectorRect.get(); }

protected:
    QVariant DeclaredDefault(QByteArrayView PropertyName) const override;

private:
    std::int32_t FMaxWidth = 2000;
    std::int32_t FMaxHeight = 1000;
    bool FAutoExpand = true;
    std::int32_t FSpacingX = 10;
    std::int32_t FSpacingY = 10;
    bool FAutoCreatePertBars = false;
    bool FAutoCreateNewRow = false;
    bool FShowPertGrid = true;
    TColor FPertGridColor = 0;
    QString FPertCaption;
    QString FPertSubCaption;
    TCreateNewPertBarType FDragPertBarType = nbPertBarTimeSpan;
    std::unique_ptr<TPertRangeSelector> FPertSelectorRect;
};

} // namespace vantrel

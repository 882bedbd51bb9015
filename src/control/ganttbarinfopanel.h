#pragma once
// The information box shown while a bar is dragged out, moved or resized: a caption, a few lines
// of dates, a line telling that Escape cancels, and below the box an error strip when the
// operation cannot be completed. The control fills it; it is drawn over everything else.

#include "platform/color.h"
#include "platform/object.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

namespace vantrel {

class TCanvas;
class TVantrel;

/// Fill of the box: RGB(100, 118, 135).
constexpr TColor InfoPanelColor = ColorFromBits(0x877664);
/// Fill of the error strip: RGB(162, 0, 37).
constexpr TColor InfoPanelErrorColor = ColorFromBits(0x2500A2);
/// The picture name that adds the line telling that Escape cancels the operation.
inline QString InfoPanelEscapeRessource() { return QStringLiteral("ESCAPE"); }

class VANTREL_EXPORT TBarInfoPanel : public TObject {
public:
    explicit TBarInfoPanel(TVantrel* AOwner);
    ~TBarInfoPanel() override;
    TBarInfoPanel(const TBarInfoPanel&) = delete;
    TBarInfoPanel& operator=(const TBarInfoPanel&) = delete;

    /// Paints the box (and the error strip below it) placed inside the client rectangle.
    void Draw(TCanvas* ACanvas, const TRect& AClientRect) const;
    /// Where the box lies: centred on the pivot, below a pivot in the upper third of the client
    /// and above one lower down, and kept 40 pixels inside the client's right, then left edge.
    /// The error strip, when shown, adds 35 pixels below it.
    TRect GetDrawRect(const TRect& AClientRect) const;
    /// Left of the Escape key's picture in the cancel line written at ATextLeft in the canvas
    /// font: in the gap of blanks the text leaves for it.
    static int CancelKeyLeft(TCanvas& ACanvas, int ATextLeft, const QString& AText);

    TVantrel* Owner() const { return FOwner; }
    bool Visible() const { return FVisible; }
    void SetVisible(bool AValue) { FVisible = AValue; }
    /// The point the box is placed against (the mouse position of the operation).
    TPoint PivotPoint() const { return FPivotPoint; }
    void SetPivotPoint(TPoint AValue) { FPivotPoint = AValue; }
    /// The large first line.
    const QString& Caption() const { return FCaption; }
    void SetCaption(const QString& AValue) { FCaption = AValue; }
    /// Smaller text below the caption; its line breaks are kept and long lines wrap.
    const QString& Subtext() const { return FSubtext; }
    void SetSubtext(const QString& AValue) { FSubtext = AValue; }
    /// Kept for the host; not drawn.
    const QString& SmallHint() const { return FSmallHint; }
    void SetSmallHint(const QString& AValue) { FSmallHint = AValue; }
    /// Picture of the cancel line; any name makes the box taller, "ESCAPE" draws the line.
    const QString& SubLabelRessource() const { return FSUBLABELRES; }
    void SetSubLabelRessource(const QString& AValue) { FSUBLABELRES = AValue; }
    /// Shows the error strip below the box.
    bool ErrorSection() const { return FErrorSection; }
    void SetErrorSection(bool AValue) { FErrorSection = AValue; }
    const QString& ErrorMsg() const { return FErrorMsg; }
    void SetErrorMsg(const QString& AValue) { FErrorMsg = AValue; }

private:
    TVantrel* FOwner;
    bool FVisible = false;
    TPoint FPivotPoint;
    QString FCaption;
    QString FSubtext;
    QString FSmallHint;
    QString FSUBLABELRES;
    bool FErrorSection = false;
    QString FErrorMsg;
};

} // namespace vantrel

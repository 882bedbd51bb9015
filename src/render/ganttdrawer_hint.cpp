#include "render/ganttdrawer_hint.h"

#include "control/gantthint.h"
#include "control/orbelle.h"
#include "foundation/ganttdrawutils.h"
#include "foundation/ganttoptions.h"
#include "platform/canvas.h"
#include "platform/picture.h"
#include "render/ganttdrawer.h"

#include <algorithm>

namespace vantrel {

namespace {

constexpr int HintBoxWidth = 200;
constexpr int HintProvisionalHeight = 100;
constexpr int HintTitleBand = 20;
constexpr int HintMaxTextHeight = 300;
constexpr TColor HintTextColor = RGB(118, 4, 46);

/// Markup lines wrap with the rest unless the whole text is one markup text.
bool WrapMarkup(const QString& ADescription)
{
    return !(ADescription.startsWith(QLatin1Char('@')) && ADescription.size() > 2);
}

QString WithoutCodes(QString ALine)
{
    for (const char* code : {"@@", "@b", "@i", "@r", "@d"})
        ALine.remove(QLatin1String(code));
    return ALine;
}

} // namespace

void THintDrawer::Draw(TCanvas& ACanvas, bool APrint)
{
    (void)APrint; // the pipeline shows the hint on the screen only
    const TGanttHintController* hint = FOwner->HintController();
    if (!hint)
        return;
    TStringList& lines = FGanttDrawer->LinesHelper();

    TRect box(hint->FHintPos.X, hint->FHintPos.Y, hint->FHintPos.X + HintBoxWidth, 0);
    TFont& font = ACanvas.Font();
    font.SetName(QStringLiteral("Tahoma"));
    font.SetSize(8);
    font.SetStyle(TFontStyles{fsBold});
    font.SetColor(clBlack);

    const QString& description = hint->FDescription;
    if (!description.isEmpty()) {
        getCellTextBreaks(ACanvas, TRect(box.Left, box.Top, box.Right, box.Top + HintProvisionalHeight), description, lines,
                          true, WrapMarkup(description));
        int widest = 0;
        for (int i = 0; i < lines.Count(); ++i)
            widest = std::max(widest, ACanvas.TextWidth(WithoutCodes(lines[i])) + 16);
        if (widest > HintBoxWidth)
            box.Right = box.Left + widest + 16;
        box.Bottom = box.Top + HintProvisionalHeight;
    }
    if (!hint->FMessage.isEmpty()) {
        const int titleWidth = ACanvas.TextWidth(hint->FMessage);
        if (titleWidth + 8 > box.Width())
            box.Right = box.Left + titleWidth + 16;
    }

    TRect textRect(box.Left + 5, box.Top + HintTitleBand, box.Right - 5, box.Bottom);
    // The room for the icon is made in a copy; the controller keeps the text it was given.
    QString text = description;
    if (!hint->FRessourcICON.isEmpty())
        text = QStringLiteral(".\u00A0\u00A0\u00A0 \u00A0") + text;

    int required = 0;
    if (!description.isEmpty()) {
        font.SetStyle(TFontStyles{});
        getCellTextBreaks(ACanvas, textRect, text, lines, true, WrapMarkup(text));
        required = 10;
        for (int i = 0; i < lines.Count(); ++i)
            required += ACanvas.TextHeight(lines[i]);
        textRect.Bottom = textRect.Top + required;
    }
    box.Bottom = box.Top + HintTitleBand + std::min(required, HintMaxTextHeight);
    // A text too tall for the box is cut at the box's edge rather than spilling out below it.
    textRect.Bottom = std::min(textRect.Bottom, box.Bottom);

    ACanvas.Pen().SetMode(pmCopy);
    ACanvas.Pen().SetStyle(psSolid);
    ACanvas.Pen().SetWidth(1);
    ACanvas.Pen().SetColor(FOwner->OptionsView()->GridLineColor());
    ACanvas.Brush().SetStyle(bsSolid);
    ACanvas.Brush().SetColor(clWhite);
    ACanvas.Rectangle(box);

    font.SetStyle(TFontStyles{fsBold});
    font.SetColor(clBlack);
    ACanvas.Brush().SetStyle(bsClear);
    ACanvas.TextOut(box.Left + 8, box.Top + 5, hint->FMessage);

    if (!description.isEmpty()) {
        font.SetStyle(TFontStyles{});
        font.SetColor(HintTextColor);
        // The lines broken above for this rectangle are drawn as they are.
        FGanttDrawer->drawCellText(ACanvas, textRect, chaLeft, cvaTop, lines, true);
    }

    if (!hint->FRessourcICON.isEmpty()) {
        // The name is looked up among the embedded pictures only, never as a file.
        TPngImage icon;
        if (icon.LoadFromResourceName(hint->FRessourcICON))
            ACanvas.StretchDraw(TRect(textRect.Left + 2, textRect.Top + 2, textRect.Left + 18, textRect.Top + 18), icon);
    }
    ACanvas.Brush().SetStyle(bsSolid);
}

} // namespace vantrel

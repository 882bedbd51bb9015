#pragma once
// The delayed hint of the control: the object under the mouse names a hint, which may be drawn
// only after the mouse has rested for the delay. The drawer paints the box while CanShowHint
// holds.

#include "foundation/ganttconsts.h"
#include "platform/object.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QString>

#include <memory>

namespace vantrel {

class TTimer;
class TVantrel;

class VANTREL_EXPORT TGanttHintController : public TObject {
public:
    explicit TGanttHintController(TVantrel* AOwner);
    ~TGanttHintController() override;
    TGanttHintController(const TGanttHintController&) = delete;
    TGanttHintController& operator=(const TGanttHintController&) = delete;

    /// Takes the hint record and (re)starts the delay; the hint is hidden until it ends. The
    /// object is remembered only to withdraw its hint when it is freed.
    void SetUpHint(TObject* AObject, const THintInfo& AHintInfo, int ATimerIntervall);
    /// Hides a shown hint (repainting when AUpdate is set). A hint still waiting for its delay
    /// is left alone: it appears when the delay ends unless SetUpHint starts a new one.
    void HideHint(bool AUpdate);
    /// True when the delay has passed and there is a position to draw at.
    bool CanShowHint() const;
    /// A freed object is forgotten; a hint about it, shown or waiting, is withdrawn without a
    /// repaint (its texts describe what is gone).
    void ForgetObject(TObject* AObject);
    /// Hides the hint and drops a waiting one: its texts were taken before an edit that changed
    /// what they describe (the end of a drag).
    void WithdrawHint(bool AUpdate);

    TVantrel* Owner() const { return FOwner; }
    /// The delay timer (tests drive it with Tick).
    TTimer* HintTimer() const { return FHintTimer.get(); }

    /// Where the box is drawn; (-1, -1) when there is none.
    TPoint FHintPos{-1, -1};
    /// Title of the hint.
    QString FMessage;
    /// Text of the hint (may carry inline markup).
    QString FDescription;
    /// Name of an embedded picture drawn in the hint, or empty.
    QString FRessourcICON;

protected:
    /// The object of the last hint set up; only compared, never read.
    TObject* FHintObject = nullptr;
    /// The delay the timer is created with.
    int FTimerIntervall = 1000;

private:
    void HintTimerTimer(TObject* Sender);

    TVantrel* FOwner;
    std::unique_ptr<TTimer> FHintTimer;
    bool FCanShowHint = false;
};

} // namespace vantrel

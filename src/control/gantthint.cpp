/*
 * Puts a one-shot delay between naming a hint and letting it be drawn. SetUpHint stores the texts
 * and position and starts the timer; its tick sets FCanShowHint and updates the owner, after which
 * CanShowHint can report true.
 */
#include "control/gantthint.h"

#include "control/orbelle.h"
#include "platform/timer.h"

namespace vantrel {

TGanttHintController::TGanttHintController(TVantrel* AOwner)
    : FOwner(AOwner)
    , FHintTimer(std::make_unique<TTimer>())
{
    FHintTimer->SetEnabled(false);
    FHintTimer->SetInterval(FTimerIntervall);
}

TGanttHintController::~TGanttHintController() = default;

void TGanttHintController::SetUpHint(TObject* AObject, const THintInfo& AHintInfo, int ATimerIntervall)
{
    FHintObject = AObject;
    FCanShowHint = false;
    FHintPos = AHintInfo.Position;
    FMessage = AHintInfo.Title;
    FDescription = AHintInfo.Description;
    FRessourcICON = AHintInfo.RessourceICON;
    FHintTimer->SetInterval(ATimerIntervall);
    FHintTimer->OnTimer = [this](TObject* Sender) { HintTimerTimer(Sender); };
    FHintTimer->SetEnabled(true);
    // Every new hint waits the whole delay again, even when the previous delay was still running.
    FHintTimer->Restart();
}

void TGanttHintController::HintTimerTimer(TObject* Sender)
{
    Q_UNUSED(Sender);
    // One tick ends the delay; SetUpHint enables the timer again.
    FHintTimer->SetEnabled(false);
    FCanShowHint = true;
    if (FOwner)
        FOwner->Update();
}

void TGanttHintController::HideHint(bool AUpdate)
{
    if (!FCanShowHint)
        return;
    FHintTimer->SetEnabled(false);
    FCanShowHint = false;
    FHintPos = TPoint(-1, -1);
    if (AUpdate && FOwner)
        FOwner->Update();
}

bool TGanttHintController::CanShowHint() const
{
    // A hint set up at (-1, -1) stays hidden even after its delay.
    return FCanShowHint && FHintPos != TPoint(-1, -1);
}

void TGanttHintController::ForgetObject(TObject* AObject)
{
    // Without the null check, null would match a hint set up without an object.
    if (!AObject || FHintObject != AObject)
        return;
    FHintObject = nullptr;
    WithdrawHint(false);
}

void TGanttHintController::WithdrawHint(bool AUpdate)
{
    // Read before the reset below makes it false; a hint still waiting needs no repaint.
    const bool shown = CanShowHint();
    FHintTimer->SetEnabled(false);
    FCanShowHint = false;
    FHintPos = TPoint(-1, -1);
    if (shown && AUpdate && FOwner)
        FOwner->Update();
}

} // namespace vantrel

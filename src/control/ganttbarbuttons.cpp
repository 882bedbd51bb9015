#include "control/ganttbarbuttons.h"

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttbasebars.h"
#include "platform/timer.h"

namespace vantrel {

TBarButtonManager::TBarButtonManager(TVantrel* AOwner)
    : FOwner(AOwner)
    , FCloseTimer(std::make_unique<TTimer>())
{
    FCloseTimer->SetEnabled(false);
    FCloseTimer->SetInterval(BarButtonCloseDelay);
    FCloseTimer->OnTimer = [this](TObject* Sender) { TimerOnClose(Sender); };
}

TBarButtonManager::~TBarButtonManager()
{
    FCloseTimer->SetEnabled(false);
    ReleaseButtons();
}

void TBarButtonManager::CreateButtonsAtBar(TGanttBaseBar* ABar)
{
    FCloseTimer->SetEnabled(false);
    ReleaseButtons();
    const TGanttOptionsBehaviour* behaviour = FOwner ? FOwner->OptionsBehaviour() : nullptr;
    if (ABar && ABar->AllowConnections() && behaviour && behaviour->AddConnections()) {
        // Integer division cuts toward zero, as the button's vertical centring does.
        const int halfHeight = ABar->DrawedRect().Height() / 2;
        auto add = [&](TBarButtonAlign AAlign, TBarButtonOperation AOperation, int AOffsetX, const QString& AHint) {
            auto button = std::make_unique<TGanttBarButton>(FOwner, ABar);
            button->Alignment = AAlign;
            button->BarButtonOperation = AOperation;
            button->RessourceIMG = QStringLiteral("CONNECTION");
            button->ButtonOffset = TPoint(AOffsetX, halfHeight - 10);
            button->FHint = AHint;
            // Both buttons explain the drag with the same text.
            button->FHintTitle = _grs_create_con1_hnt.Text();
            FButtons.push_back(std::move(button));
        };
        add(bbLeft, bboConnectionFromStart, -25, _grs_create_con1_cap.Text());
        add(bbRight, bboConnectionFromEnd, 5, _grs_create_con2_cap.Text());
    }
    FVisible = !FButtons.empty();
}

void TBarButtonManager::SetActive()
{
    FCloseTimer->SetEnabled(false);
    FVisible = true;
}

void TBarButtonManager::SlowClose()
{
    // A close that is already pending keeps its time: moving on over empty space does not
    // postpone it.
    if (FVisible)
        FCloseTimer->SetEnabled(true);
}

void TBarButtonManager::TimerOnClose(TObject* Sender)
{
    Q_UNUSED(Sender);
    FCloseTimer->SetEnabled(false);
    ReleaseButtons();
    FVisible = false;
    if (FOwner)
        FOwner->Repaint();
}

void TBarButtonManager::FastClose()
{
    // A pending close would only repaint what is already gone.
    FCloseTimer->SetEnabled(false);
    FVisible = false;
    ReleaseButtons();
}

void TBarButtonManager::ClearHotTracked()
{
    for (const auto& button : FButtons)
        button->isHotTracked = false;
}

void TBarButtonManager::ForgetObject(TObject* AObject)
{
    for (const auto& button : FButtons) {
        if (static_cast<TObject*>(button->FBar) == AObject) {
            FastClose();
            return;
        }
    }
}

THintInfo TBarButtonManager::ButtonHint(const TGanttBarButton& AButton)
{
    THintInfo info;
    info.Position = TPoint(AButton.DrawedRect.Left, AButton.DrawedRect.Top + 20);
    info.Title = AButton.FHint;
    info.Description = AButton.FHintTitle;
    return info;
}

void TBarButtonManager::ReleaseButtons()
{
    TGanttBarButtonArr buttons;
    buttons.swap(FButtons);
    const bool report = FOwner && !FOwner->IsDestroying();
    while (!buttons.empty()) {
        TGanttBarButton* button = buttons.back().get();
        if (report)
            ForgetAtOwner(button);
        buttons.pop_back();
    }
}

void TBarButtonManager::ForgetAtOwner(TGanttBarButton* AButton)
{
    // Not only the mouse-up object: the hot objects and the press object may name the button
    // too, and none of them may outlive it.
    if (FOwner->MouseUpEventObject() == AButton)
        FOwner->SetMouseUpEventObject(nullptr);
    if (FOwner->Hottracked() == AButton)
        FOwner->SetHottracked(nullptr);
    if (FOwner->LastHotTracked() == AButton)
        FOwner->SetLastHotTracked(nullptr);
    if (FOwner->InitialHottracked_MouseDown() == AButton)
        FOwner->SetInitialHottracked_MouseDown(nullptr);
}

} // namespace vantrel

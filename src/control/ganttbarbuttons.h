#pragma once
// The two buttons shown beside the bar under the mouse, from which a new connection is dragged
// out of the bar's start or end. They stay while the mouse is over the bar or a button and close
// a short while after it left.

#include "foundation/ganttconsts.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <memory>
#include <vector>

namespace vantrel {

class TGanttBarButton;
class TGanttBaseBar;
class TTimer;
class TVantrel;

/// The buttons a manager owns.
using TGanttBarButtonArr = std::vector<std::unique_ptr<TGanttBarButton>>;

/// How long the buttons stay after the mouse left the bar, in milliseconds.
constexpr int BarButtonCloseDelay = 500;

class VANTREL_EXPORT TBarButtonManager : public TObject {
public:
    explicit TBarButtonManager(TVantrel* AOwner);
    ~TBarButtonManager() override;
    TBarButtonManager(const TBarButtonManager&) = delete;
    TBarButtonManager& operator=(const TBarButtonManager&) = delete;

    /// Replaces the buttons by those of the bar: one at its start and one at its end when the
    /// bar takes connections and the user may add them, none otherwise.
    void CreateButtonsAtBar(TGanttBaseBar* ABar);
    /// The mouse is over a button: the buttons stay.
    void SetActive();
    /// The mouse left the bar: the buttons close when the delay ends.
    void SlowClose();
    /// Closes the buttons at once.
    void FastClose();
    /// No button is drawn hot.
    void ClearHotTracked();
    /// Releases the buttons when a bar they belong to is freed, so none is drawn or hit from it.
    void ForgetObject(TObject* AObject);

    /// The hint the control shows for a button: its caption as title and its text as
    /// description, just below the button's top-left corner.
    static THintInfo ButtonHint(const TGanttBarButton& AButton);

    /// True while buttons are shown.
    bool Visible() const { return FVisible; }
    const TGanttBarButtonArr& Buttons() const { return FButtons; }
    TVantrel* Owner() const { return FOwner; }
    /// The close delay (tests drive it with Tick).
    TTimer* CloseTimer() const { return FCloseTimer.get(); }

private:
    void TimerOnClose(TObject* Sender);
    /// Frees the buttons from last to first, each forgotten by the control first.
    void ReleaseButtons();
    void ForgetAtOwner(TGanttBarButton* AButton);

    TVantrel* FOwner;
    std::unique_ptr<TTimer> FCloseTimer;
    bool FVisible = false;
    TGanttBarButtonArr FButtons;
};

} // namespace vantrel

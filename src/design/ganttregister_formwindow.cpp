/*
 * Keeps a chart's designing flag in step with its surroundings. FollowFormWindow marks the chart
 * once and then leaves an event filter on it, which repeats the same lookup after a change of
 * parent.
 */
#include "ganttregister_formwindow.h"

#include "control/orbelle.h"
#include "ganttregister_selectioneditor.h"

#include <QtCore/QEvent>
#include <QtDesigner/QDesignerFormWindowInterface>

namespace vantrel::design {

namespace {

void MarkByFormWindow(TVantrel* AChart)
{
    QDesignerFormWindowInterface* form = QDesignerFormWindowInterface::findFormWindow(AChart);
    AChart->SetDesigning(form != nullptr);
    TGanttSelectionEditor::AddRequiredUnits(form);
}

/// Looks again when the chart gets another parent.
class TFormWindowFollower : public QObject {
public:
    explicit TFormWindowFollower(TVantrel* AChart)
        : QObject(AChart)
        , FChart(AChart)
    {
        AChart->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        if (AWatched == FChart && AEvent->type() == QEvent::ParentChange)
            MarkByFormWindow(FChart);
        // False lets the chart still handle the event itself.
        return false;
    }

private:
    TVantrel* FChart;
};

} // namespace

void FollowFormWindow(TVantrel* AChart)
{
    if (!AChart)
        return;
    MarkByFormWindow(AChart);
    // The chart is the follower's QObject parent and deletes it.
    new TFormWindowFollower(AChart);
}

} // namespace vantrel::design

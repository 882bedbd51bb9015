#pragma once
// A chart is designed while it lives in a form window of the form editor: then it shows the
// design badge, the print marks and the selected columns' frames. The plugin also creates the
// charts of a form's preview, and those show the chart as it runs in a host.

namespace vantrel {
class TVantrel;
}

namespace vantrel::design {

/// Marks the chart as designed when it lives in a form window, now and whenever it moves into
/// or out of one; a form that holds a chart also gets the headers its code needs.
void FollowFormWindow(TVantrel* AChart);

} // namespace vantrel::design

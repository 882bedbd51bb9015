#pragma once
// Places the boxes of a task network for the PERT chart: in layers along the links, so that a
// link runs from a box down to the next layer, and on the chart's snap grid.

#include "platform/types.h"

#include <utility>
#include <vector>

namespace demo {

struct PertLayoutSpacing {
    int grid = 10;  ///< every corner lies on a multiple of this (the PERT chart's snap grid)
    int gapX = 30;  ///< free room between two boxes of a layer
    int gapY = 50;  ///< free room between two layers, where the links cross over
};

/// Top-left corners of the boxes (sizes given per box) of a network whose links run from the
/// first to the second index. A box sits one layer below the lowest-placed box it follows and as
/// close above the boxes that follow it as that allows; within a layer a box is placed under the
/// middle of the boxes it follows. Links that close a cycle are ignored for the layering.
/// Costs O(boxes + links) apart from sorting each layer.
std::vector<vantrel::TPoint> LayOutNetwork(const std::vector<vantrel::TSize>& ABoxSizes,
                                           const std::vector<std::pair<int, int>>& ALinks,
                                           const PertLayoutSpacing& ASpacing = {});

/// Top-left corner of box AIndex in a plan of chained tasks in groups of ten: one group per
/// column from top to bottom, ten columns side by side, then the next ten below. O(1) per box.
vantrel::TPoint GridPosition(int AIndex, vantrel::TSize ABoxSize, const PertLayoutSpacing& ASpacing = {});

} // namespace demo

#pragma once
// Counts the bars put into or taken out of rows (and rows whose bars changed all at once), over
// all charts, so that what a drawer derives from every bar is derived again only after a change.

#include "vantrel_export.h"

#include <cstdint>

namespace vantrel {

VANTREL_EXPORT std::uint64_t BarSetChangeCount();
VANTREL_EXPORT void BarSetChanged();
/// The bars alive over all charts of the kinds that may reach into the rows below their own
/// (text, image and shadow bars): while there are none, no row holds one.
VANTREL_EXPORT std::int64_t LiveSpanningBarCount();

} // namespace vantrel

#include "platform/object.h"

namespace vantrel {

// Out of line so that the type information lives in the library once.
TObject::~TObject() = default;

} // namespace vantrel

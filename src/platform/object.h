#pragma once
// The polymorphic root of the library's objects. Events name their sender as a TObject, hot and
// pressed references of the control hold TObjects, and type tests ("is this a bar?") are
// dynamic_casts from it. Widgets that act as senders derive from it besides QWidget.

#include "vantrel_export.h"

namespace vantrel {

class VANTREL_EXPORT TObject {
public:
    TObject() = default;
    TObject(const TObject&) = default;
    TObject& operator=(const TObject&) = default;
    virtual ~TObject();
};

/// The object as a T, or null when it is none (or null).
template <typename T>
T* As(TObject* object)
{
    return dynamic_cast<T*>(object);
}

template <typename T>
const T* As(const TObject* object)
{
    return dynamic_cast<const T*>(object);
}

template <typename T>
bool Is(const TObject* object)
{
    return dynamic_cast<const T*>(object) != nullptr;
}

} // namespace vantrel

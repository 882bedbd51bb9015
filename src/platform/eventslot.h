#pragma once
// An event handler slot that costs one pointer while no handler is attached. A std::function is
// 32 bytes however rarely it is set; objects made by the hundred thousand (the fonts of cells and
// bars, the glyph pictures of task bars) hold their slot here and allocate the function only
// when a handler is attached. It reads and calls like the std::function it holds.

#include <cstddef>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>

namespace vantrel {

template <typename Signature>
class TEventSlot;

template <typename R, typename... Args>
class TEventSlot<R(Args...)> {
public:
    using Function = std::function<R(Args...)>;

    TEventSlot() = default;
    TEventSlot(std::nullptr_t) {}
    TEventSlot(const TEventSlot& other) : FHandler(other.FHandler ? std::make_unique<Function>(*other.FHandler) : nullptr) {}
    TEventSlot(TEventSlot&&) noexcept = default;
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEventSlot>
                                                      && std::is_constructible_v<Function, F&&>>>
    TEventSlot(F&& f)
    {
        Set(Function(std::forward<F>(f)));
    }

    TEventSlot& operator=(const TEventSlot& other)
    {
        if (this != &other)
            FHandler = other.FHandler ? std::make_unique<Function>(*other.FHandler) : nullptr;
        return *this;
    }
    TEventSlot& operator=(TEventSlot&&) noexcept = default;
    TEventSlot& operator=(std::nullptr_t)
    {
        FHandler.reset();
        return *this;
    }
    template <typename F, typename = std::enable_if_t<!std::is_same_v<std::decay_t<F>, TEventSlot>
                                                      && std::is_constructible_v<Function, F&&>>>
    TEventSlot& operator=(F&& f)
    {
        Set(Function(std::forward<F>(f)));
        return *this;
    }

    explicit operator bool() const { return FHandler != nullptr; }
    /// Calls the handler; std::bad_function_call when none is attached, as a std::function does.
    R operator()(Args... args) const
    {
        if (!FHandler)
            throw std::bad_function_call();
        return (*FHandler)(std::forward<Args>(args)...);
    }

private:
    void Set(Function f)
    {
        // An empty function leaves the slot empty, so that the slot tests false as the
        // std::function would.
        if (!f)
            FHandler.reset();
        else if (FHandler)
            *FHandler = std::move(f);
        else
            FHandler = std::make_unique<Function>(std::move(f));
    }

    std::unique_ptr<Function> FHandler;
};

} // namespace vantrel

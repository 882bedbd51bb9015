#pragma once
// Scope guards of the edit pattern. Each one puts back, on every way out, the state it found:
// an operation nested inside a host's bulk edit must not switch updates, undo or events back on
// too early.

#include "control/orbelle.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttundoredo.h"

namespace vantrel {

/// BeginUpdate now, EndUpdate when the scope ends.
class TUpdateScope {
public:
    explicit TUpdateScope(TVantrel* AOwner) : m_owner(AOwner) { m_owner->BeginUpdate(); }
    ~TUpdateScope() { m_owner->EndUpdate(); }
    TUpdateScope(const TUpdateScope&) = delete;
    TUpdateScope& operator=(const TUpdateScope&) = delete;

private:
    TVantrel* m_owner;
};

/// Blocks the control's updates; the block flag returns to the value it had.
class TUpdateBlockScope {
public:
    explicit TUpdateBlockScope(TVantrel* AOwner) : m_owner(AOwner), m_previous(AOwner->BlockUpdate()) {}
    ~TUpdateBlockScope() { m_owner->EndBlockUpdate(m_previous); }
    TUpdateBlockScope(const TUpdateBlockScope&) = delete;
    TUpdateBlockScope& operator=(const TUpdateBlockScope&) = delete;

private:
    TVantrel* m_owner;
    bool m_previous;
};

/// Blocks undo; the block flag returns to the value it had. Nothing without an undo stack.
class TUndoBlockScope {
public:
    explicit TUndoBlockScope(TGanttUndoRedoStack* AStack) : m_stack(AStack), m_previous(AStack ? AStack->BlockUndo() : false) {}
    ~TUndoBlockScope()
    {
        if (m_stack)
            m_stack->EndBlockUndo(m_previous);
    }
    TUndoBlockScope(const TUndoBlockScope&) = delete;
    TUndoBlockScope& operator=(const TUndoBlockScope&) = delete;

private:
    TGanttUndoRedoStack* m_stack;
    bool m_previous;
};

/// Silences the data controller's events; the silence returns to what it was.
class TEventSilenceScope {
public:
    explicit TEventSilenceScope(TGanttDataController* AController) : m_controller(AController), m_previous(AController->EventsSilenced())
    {
        m_controller->events_silence();
    }
    ~TEventSilenceScope()
    {
        if (m_previous)
            m_controller->events_silence();
        else
            m_controller->events_loud();
    }
    TEventSilenceScope(const TEventSilenceScope&) = delete;
    TEventSilenceScope& operator=(const TEventSilenceScope&) = delete;

private:
    TGanttDataController* m_controller;
    bool m_previous;
};

/// An undo group open for the scope.
class TUndoGroupScope {
public:
    explicit TUndoGroupScope(TGanttUndoRedoStack* AStack) : m_stack(AStack)
    {
        if (m_stack)
            m_stack->BeginGroup();
    }
    ~TUndoGroupScope()
    {
        if (m_stack)
            m_stack->EndGroup();
    }
    TUndoGroupScope(const TUndoGroupScope&) = delete;
    TUndoGroupScope& operator=(const TUndoGroupScope&) = delete;

private:
    TGanttUndoRedoStack* m_stack;
};

} // namespace vantrel

#pragma once
// TVantrel, the chart control a host places on a form. It owns every part of one chart and
// every part reaches the others through it.

#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>

namespace vantrel {

using TModifiedEvent = std::function<void(TObject* Sender, const QString& Action)>;

class VANTREL_EXPORT TVantrel : public QWidget, public TObject {
    Q_OBJECT

public:
    explicit TVantrel(QWidget* AOwner = nullptr);
    ~TVantrel() override;

    // ---- update counting ----
    /// Raises the update nesting; nothing paints until the matching EndUpdate.
    void BeginUpdate();
    /// Lowers the nesting (never below 0); the last one repaints. True when the nesting is 0.
    bool EndUpdate();
    bool IsInUpdateMode() const { return FUpdateCount > 0; }
    /// Sets the block flag and returns its previous value (blocks do not nest).
    bool BlockUpdate();
    void EndBlockUpdate(bool AState);
    void EndBlockUpdate_RestoreOldState();
    bool IsUpdateBlocked() const { return FUpdateBlock; }

    /// Repaints at once unless updates are blocked, nested or the control is loading.
    void Update();
    void Repaint();
    void Paint();

    // ---- framework state ----
    /// Hosts that set many properties at once bracket them with BeginLoading and Loaded.
    void BeginLoading();
    void Loaded();
    bool IsLoading() const { return FLoading; }
    bool IsDestroying() const { return FDestroying; }
    bool IsDesigning() const { return FDesigning; }
    void SetDesigning(bool designing) { FDesigning = designing; }

    /// Recolours the scroll bars from the view options.
    void SetScrollBarColors();

    // ---- change reports ----
    void SetModified(TObject* Sender = nullptr, const QString& Action = QString());
    void SetViewModified(TObject* Sender = nullptr, const QString& Action = QString());
    bool Modified = false;
    bool ViewModified = false;
    TModifiedEvent OnDataModified;
    TModifiedEvent OnViewModified;

    /// Every model object reports its destruction here, so that no reference outlives it.
    void DestroyObject(TObject* AObject);

    /// Number of paints that ran to the end (diagnostics and tests).
    std::uint64_t PaintCount() const { return FPaintCount; }

protected:
    void I_Paint();

private:
    std::int32_t FUpdateCount = 0;
    bool FUpdateBlock = false;
    bool FUpdateBlockOldState = false;
    bool FConstructing = true;
    bool FLoading = false;
    bool FDestroying = false;
    bool FDesigning = false;
    std::uint64_t FPaintCount = 0;
};

} // namespace vantrel

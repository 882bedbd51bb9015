#pragma once
// A drop-down list of texts, each with a number attached (the framework's item object), that
// reports the user's choice through its change event.

#include "platform/controlevents.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QStringList>
#include <QtWidgets/QComboBox>

namespace vantrel {

class VANTREL_EXPORT TComboBox : public QComboBox, public TObject {
    Q_OBJECT

public:
    explicit TComboBox(QWidget* AOwner = nullptr);
    ~TComboBox() override;

    int ItemIndex() const { return currentIndex(); }
    /// Selects an item; an index outside the items selects none. Does not fire OnChange.
    void SetItemIndex(int Value);
    QString Text() const { return currentText(); }
    int Count() const { return count(); }
    QStringList Items() const;
    /// Appends an item; the selection stays as it is (none on an empty list).
    void AddItem(const QString& AText, qint64 AObject = 0);
    /// The number attached to an item; 0 for an index outside the items.
    qint64 ItemObject(int Index) const;
    void ClearItems() { clear(); }

    /// Fired when the user picks an item (not when code selects one).
    TNotifyEvent OnChange;
};

} // namespace vantrel

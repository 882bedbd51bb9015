#include "platform/combobox.h"

namespace vantrel {

TComboBox::TComboBox(QWidget* AOwner)
    : QComboBox(AOwner)
{
    setEditable(false);
    connect(this, &QComboBox::activated, this, [this](int) {
        if (OnChange)
            OnChange(this);
    });
}

TComboBox::~TComboBox() = default;

void TComboBox::SetItemIndex(int Value)
{
    setCurrentIndex(Value >= 0 && Value < count() ? Value : -1);
}

QStringList TComboBox::Items() const
{
    QStringList items;
    for (int i = 0; i < count(); ++i)
        items.append(itemText(i));
    return items;
}

void TComboBox::AddItem(const QString& AText, qint64 AObject)
{
    // Qt selects the first item added to an empty list; the framework's lists keep no selection.
    const int index = currentIndex();
    addItem(AText, QVariant::fromValue(AObject));
    setCurrentIndex(index);
}

qint64 TComboBox::ItemObject(int Index) const
{
    if (Index < 0 || Index >= count())
        return 0;
    return itemData(Index).toLongLong();
}

} // namespace vantrel

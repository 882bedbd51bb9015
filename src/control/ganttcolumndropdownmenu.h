#pragma once
// The drop-down menu of a column header: it sorts the column, cancels the sort, cancels all
// filters and filters the rows by the column's distinct texts. It is a panel of ordinary
// controls, built anew each time it opens and shown on the control's parent window; it runs no
// event loop of its own. The data controller does the sorting and the filtering.

#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QPointer>
#include <QtWidgets/QFrame>

#include <cstdint>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QWidget;

namespace vantrel {

class TDropDownMenuEvents;
class TGanttColumn;
class TVantrel;

class VANTREL_EXPORT TGanttColumnDropDownMenu : public TObject {
public:
    /// The items of the menu that act when clicked.
    enum TMenuItem : std::uint8_t { miSortAsc, miSortDesc, miSortCancel, miDeleteAllFilter };

    explicit TGanttColumnDropDownMenu(TVantrel* AOwner);
    /// Closes an open menu, so that none of its controls calls back into a freed menu.
    ~TGanttColumnDropDownMenu() override;
    TGanttColumnDropDownMenu(const TGanttColumnDropDownMenu&) = delete;
    TGanttColumnDropDownMenu& operator=(const TGanttColumnDropDownMenu&) = delete;

    /// Builds the menu for the column at the index and shows it with its top-left corner at
    /// (x, y) in the coordinates of the control's parent window (on the control itself when it
    /// has no parent). A menu still open is closed first. Nothing for an index outside the
    /// columns.
    void ShowAt(int AColumnIndex, int x, int y);
    /// Closes the menu. Its controls are freed once the event being handled has returned, so a
    /// control may close the menu from its own handler.
    void HideMenu();
    bool IsOpen() const { return !FPanel.isNull(); }
    /// An object being freed: when it is the column the open menu was built for, the menu closes.
    void ForgetObject(const TObject* AObject);

    /// The column the click handlers act on; -1 when none. The caller sets it before ShowAt.
    /// When columns move while the menu is open, the handlers follow the column it shows.
    int FColumnIndex = -1;

    // ---- the controls of the open menu (null while it is closed) ----
    QFrame* Panel() const { return FPanel.data(); }
    QFrame* ButtonSortAscPanel() const { return FButtonSortAscPanel; }
    QLabel* ButtonSortAscLabel() const { return FButtonSortAscLabel; }
    QLabel* ButtonSortAscImg() const { return FButtonSortAscImg; }
    QFrame* ButtonSortDescPanel() const { return FButtonSortDescPanel; }
    QLabel* ButtonSortDescLabel() const { return FButtonSortDescLabel; }
    QLabel* ButtonSortDescImg() const { return FButtonSortDescImg; }
    QFrame* ButtonSortCancelPanel() const { return FButtonSortCancelPanel; }
    QLabel* ButtonSortCancelLabel() const { return FButtonSortCancelLabel; }
    QFrame* BevelFilter() const { return FBevelFilter; }
    QFrame* ButtonDeleteAllFilterPanel() const { return FButtonDeleteAllFilterPanel; }
    QLabel* ButtonDeleteAllFilterLabel() const { return FButtonDeleteAllFilterLabel; }
    QListWidget* FilterCheckList() const { return FFilterCheckList; }
    QPushButton* FilterOKButton() const { return FFilterOKButton; }
    QPushButton* FilterCancelButton() const { return FFilterCancelButton; }

private:
    friend class TDropDownMenuEvents;

    /// One item: a borderless panel with its label and, for the sort items, an image.
    struct TItemControls {
        QFrame* Panel = nullptr;
        QLabel* Label = nullptr;
        QLabel* Img = nullptr;
    };
    TItemControls AddItem(TMenuItem AItem, int ATop, const QString& ACaption, const QString& AImage);
    void FillCheckList(const TGanttColumn* AColumn);
    void ForgetControls();

    /// The column the open menu shows, at FColumnIndex (corrected when columns moved); null when
    /// no column is set or the column is gone.
    TGanttColumn* ActionColumn();

    // Reactions to the controls' events.
    void ItemHot(TMenuItem AItem, bool AHot);
    void ItemReleased(TMenuItem AItem, bool AClicked);
    void ItemClicked(TMenuItem AItem);
    void SortClick(bool AAscending);
    void SortCancelClick();
    void DeleteAllFilterClick();
    void FilterCheckListClickCheck(QListWidgetItem* AItem);
    void FilterOKClick();

    TVantrel* FOwner;
    QPointer<QFrame> FPanel;
    TDropDownMenuEvents* FEvents = nullptr;
    QFrame* FButtonSortAscPanel = nullptr;
    QLabel* FButtonSortAscLabel = nullptr;
    QLabel* FButtonSortAscImg = nullptr;
    QFrame* FButtonSortDescPanel = nullptr;
    QLabel* FButtonSortDescLabel = nullptr;
    QLabel* FButtonSortDescImg = nullptr;
    QFrame* FButtonSortCancelPanel = nullptr;
    QLabel* FButtonSortCancelLabel = nullptr;
    QFrame* FBevelFilter = nullptr;
    QFrame* FButtonDeleteAllFilterPanel = nullptr;
    QLabel* FButtonDeleteAllFilterLabel = nullptr;
    QListWidget* FFilterCheckList = nullptr;
    QPushButton* FFilterOKButton = nullptr;
    QPushButton* FFilterCancelButton = nullptr;
    /// The column the open menu was built for (compared only; forgotten when it is freed).
    const TGanttColumn* FMenuColumn = nullptr;
    /// How many items after "all" are checked, so that a click costs O(1), not a pass over a
    /// list of up to one item per row.
    int FCheckedValues = 0;
};

} // namespace vantrel

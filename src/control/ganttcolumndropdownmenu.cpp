/*
 * Builds a popup panel for one column on demand and turns clicks on it into sort and filter calls
 * on the control's data controller. ShowAt creates the widgets and an event object that lives on
 * the panel; this object passes hover and release events to the menu, which runs the action and
 * then closes through HideMenu. Closing cuts the event object off, drops the control pointers and
 * leaves the panel to be freed later. Actions can run host handlers that free the control and the
 * menu, so a QPointer watches the control across them.
 */
#include "control/ganttcolumndropdownmenu.h"

#include "control/orbelle.h"
#include "foundation/ganttoptions.h"
#include "foundation/ganttresources.h"
#include "model/ganttcelleditors.h"
#include "model/ganttcolumns.h"
#include "model/ganttdatacontroller.h"
#include "model/ganttrows.h"
#include "platform/color.h"
#include "platform/controlevents.h"
#include "platform/resources.h"
#include "platform/stringlist.h"
#include "platform/textcompare.h"

#include <QtCore/QHash>
#include <QtCore/QSet>
#include <QtCore/QSignalBlocker>
#include <QtGui/QMouseEvent>
#include <QtGui/QPixmap>
#include <QtWidgets/QFrame>
#include <QtWidgets/QLabel>
#include <QtWidgets/QListWidget>
#include <QtWidgets/QPushButton>

namespace vantrel {

namespace {

// The layout of the menu in pixels.
constexpr int ItemWidth = 249;
constexpr int ItemHeight = 25;
constexpr int PanelWidth = 250;
constexpr int PanelPadding = 10;
constexpr int FilterIndent = 23;
constexpr int BevelWidth = 226;
constexpr int CheckListWidth = 216;
constexpr int CheckListHeight = 200;
constexpr int ButtonGap = 4;
constexpr int ButtonHeight = 22;

// Changes only the Window role in a copy of the widget's palette. The colour shows because the
// menu's panels have autoFillBackground switched on.
void Paint(QWidget* AWidget, TColor AColor)
{
    QPalette palette = AWidget->palette();
    palette.setColor(QPalette::Window, ToQColor(AColor));
    AWidget->setPalette(palette);
}

} // namespace

// ---------------------------------------------------------------------------------------------
// The events of the menu's controls. The object lives on the panel and goes with it; once the
// menu has closed (or is freed) it passes nothing on, also while the panel waits to be freed.

class TDropDownMenuEvents : public QObject {
public:
    TDropDownMenuEvents(TGanttColumnDropDownMenu* AMenu, QObject* AParent) : QObject(AParent), m_menu(AMenu) {}

    // After this, Menu() returns null and eventFilter ignores its events, so the object may
    // outlive the menu until the panel is freed.
    void Detach() { m_menu = nullptr; }
    TGanttColumnDropDownMenu* Menu() const { return m_menu; }

    void WatchItem(QWidget* AControl, TGanttColumnDropDownMenu::TMenuItem AItem, bool AIsPanel)
    {
        // The same item is registered for its panel, its label and its image, so a release on one
        // of the three leads to the same action. AIsPanel marks the one whose Leave ends the
        // highlight.
        AControl->installEventFilter(this);
        m_items.insert(AControl, {AItem, AIsPanel});
    }

    void WatchButton(QPushButton* AButton)
    {
        AButton->installEventFilter(this);
        m_buttons.insert(AButton);
    }

    bool eventFilter(QObject* AWatched, QEvent* AEvent) override
    {
        // Comes first because the panel's controls can still receive events between HideMenu and
        // their deferred deletion.
        if (!m_menu)
            return false;
        if (const auto it = m_items.constFind(AWatched); it != m_items.constEnd())
            return ItemEvent(static_cast<QWidget*>(AWatched), it.value(), AEvent);
        if (m_buttons.contains(AWatched) && AEvent->type() == QEvent::MouseButtonRelease) {
            // A click closes the menu after its action (the button's clicked handler); a
            // release that clicks nothing (another mouse button, or outside) closes it here.
            const auto* button = static_cast<QPushButton*>(AWatched);
            const auto* mouse = static_cast<QMouseEvent*>(AEvent);
            // The filter sees the release before the button does, so isDown still tells whether
            // the button is pressed at this moment.
            const bool clicks = mouse->button() == Qt::LeftButton && button->isDown()
                                && button->rect().contains(mouse->position().toPoint());
            if (!clicks)
                Guarded([this] { m_menu->HideMenu(); });
        }
        // The button must still get its release, since it emits clicked while handling it.
        return false;
    }

private:
    struct TWatched {
        TGanttColumnDropDownMenu::TMenuItem Item;
        bool IsPanel;
    };

    bool ItemEvent(QWidget* AControl, TWatched AWatched, QEvent* AEvent)
    {
        switch (AEvent->type()) {
        case QEvent::Enter:
            m_menu->ItemHot(AWatched.Item, true);
            return false;
        case QEvent::Leave:
            // Qt sends no Leave to a panel when the mouse moves onto its label or image, and no
            // Enter when it moves back; the item stays hot until the mouse leaves its panel.
            if (AWatched.IsPanel)
                m_menu->ItemHot(AWatched.Item, false);
            return false;
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(AEvent);
            // Qt sends the release to the widget that took the press, even with the mouse
            // elsewhere by then. The rectangle test in that widget's own coordinates therefore
            // drops a press that was dragged off it.
            const bool clicked = mouse->button() == Qt::LeftButton && AControl->rect().contains(mouse->position().toPoint());
            // Copied to a local because the action closes the menu, which sets m_menu to null
            // while the call is still running.
            TGanttColumnDropDownMenu* menu = m_menu;
            Guarded([menu, AWatched, clicked] { menu->ItemReleased(AWatched.Item, clicked); });
            return true;
        }
        default:
            return false;
        }
    }

    TGanttColumnDropDownMenu* m_menu;
    QHash<QObject*, TWatched> m_items;
    QSet<QObject*> m_buttons;
};

// ---------------------------------------------------------------------------------------------
// Opening and closing

TGanttColumnDropDownMenu::TGanttColumnDropDownMenu(TVantrel* AOwner) : FOwner(AOwner) {}

// The panel belongs to a widget and not to this object, so it would stay on screen without this
// call, with an event object still pointing to the freed menu.
TGanttColumnDropDownMenu::~TGanttColumnDropDownMenu()
{
    HideMenu();
}

void TGanttColumnDropDownMenu::ShowAt(int AColumnIndex, int x, int y)
{
    // The members hold the controls of one panel only, so a menu that is still open is closed
    // first. It also closes when the new column index gives no column.
    HideMenu();
    const TGanttColumn* column = FOwner ? FOwner->Columns()->Items(AColumnIndex) : nullptr;
    if (!column)
        return;
    FMenuColumn = column;
    const TColumnMenueOptions* options = column->ColumnMenueOptions();
    const bool sorting = options->Sorting();
    const bool filtering = options->Filtering();

    // The menu lives in the control's window; a control without a parent hosts it itself.
    QWidget* parent = FOwner->parentWidget() ? FOwner->parentWidget() : static_cast<QWidget*>(FOwner);
    auto* panel = new QFrame(parent);
    panel->setObjectName(QStringLiteral("vantrel_column_dropdown"));
    panel->setFrameStyle(QFrame::Panel | QFrame::Raised);
    panel->setAutoFillBackground(true);
    Paint(panel, column->Color());
    FPanel = panel;
    // A child of the panel, so it is freed together with it. It must exist before the first
    // AddItem, which registers the new controls with it.
    FEvents = new TDropDownMenuEvents(this, panel);

    int top = 0;
    // The cancel item appears only for a column that is sorted now; top then moves on, so the
    // items below close the gap when it is absent.
    if (sorting && column->SortOrder() != csNone) {
        const TItemControls item = AddItem(miSortCancel, top, _grs_cancelsort.Text(), QString());
        FButtonSortCancelPanel = item.Panel;
        FButtonSortCancelLabel = item.Label;
        top += ItemHeight;
    }
    if (sorting) {
        const TEditorProperties* editor = column->CellEditor();
        // The column's editor supplies captions that suit its kind of values; a column without an
        // editor falls back to the general A to Z texts.
        const TItemControls asc =
            AddItem(miSortAsc, top, editor ? editor->SortAscString() : _grs_sort_AZ.Text(), QStringLiteral("AZ1"));
        FButtonSortAscPanel = asc.Panel;
        FButtonSortAscLabel = asc.Label;
        FButtonSortAscImg = asc.Img;
        const TItemControls desc = AddItem(miSortDesc, top + ItemHeight,
                                           editor ? editor->SortDescString() : _grs_sort_ZA.Text(), QStringLiteral("AZ2"));
        FButtonSortDescPanel = desc.Panel;
        FButtonSortDescLabel = desc.Label;
        FButtonSortDescImg = desc.Img;
        top += 2 * ItemHeight;
    }
    if (filtering) {
        FBevelFilter = new QFrame(panel);
        FBevelFilter->setFrameShape(QFrame::HLine);
        FBevelFilter->setFrameShadow(QFrame::Sunken);
        FBevelFilter->setGeometry(FilterIndent, top, BevelWidth, 1);
        top += 1;
        const TItemControls cancel = AddItem(miDeleteAllFilter, top, _grs_cancelfilter.Text(), QString());
        FButtonDeleteAllFilterPanel = cancel.Panel;
        FButtonDeleteAllFilterLabel = cancel.Label;
        top += ItemHeight;

        FFilterCheckList = new QListWidget(panel);
        FFilterCheckList->setGeometry(FilterIndent, top, CheckListWidth, CheckListHeight);
        // The lambda holds the event object and asks it for the menu at each call, so a signal
        // arriving after the menu has closed finds null. Using the event object as context also
        // ends the connection when it is freed.
        QObject::connect(FFilterCheckList, &QListWidget::itemChanged, FEvents, [events = FEvents](QListWidgetItem* item) {
            if (TGanttColumnDropDownMenu* menu = events->Menu())
                Guarded([menu, item] { menu->FilterCheckListClickCheck(item); });
        });
        top += CheckListHeight;

        FFilterOKButton = new QPushButton(_grs_btn_ok.Text(), panel);
        // OK covers x 116 to 166 and Cancel 170 to 240, which leaves a gap of 4 and stays inside
        // the panel width of 250.
        FFilterOKButton->setGeometry(CheckListWidth - 100, top + ButtonGap, 50, ButtonHeight);
        FFilterCancelButton = new QPushButton(_grs_btn_cancel.Text(), panel);
        FFilterCancelButton->setGeometry(CheckListWidth - 46, top + ButtonGap, 70, ButtonHeight);
        FEvents->WatchButton(FFilterOKButton);
        FEvents->WatchButton(FFilterCancelButton);
        QObject::connect(FFilterOKButton, &QPushButton::clicked, FEvents, [events = FEvents] {
            if (TGanttColumnDropDownMenu* menu = events->Menu())
                Guarded([menu] {
                    // Applying the filter may free the control and this menu with it, so the menu
                    // may be touched again only while the control still exists.
                    const QPointer<QWidget> owner(menu->FOwner);
                    menu->FilterOKClick();
                    if (owner)
                        menu->HideMenu();
                });
        });
        QObject::connect(FFilterCancelButton, &QPushButton::clicked, FEvents, [events = FEvents] {
            if (TGanttColumnDropDownMenu* menu = events->Menu())
                Guarded([menu] { menu->HideMenu(); });
        });
        top += ButtonHeight;
    }

    // Parent coordinates; on the control itself they are the control's client coordinates.
    const int left = parent == FOwner ? x - FOwner->x() : x;
    // For a control that hosts the menu itself, y = 300 with the control at y() = 100 places the
    // panel at 200 within the control.
    const int ptop = parent == FOwner ? y - FOwner->y() : y;
    // An unsorted column with sorting and filtering gives top = 50 + 1 + 25 + 200 + 22 = 298 and a
    // height of 308. The buttons start ButtonGap lower, at 280, and end at 302, so the padding
    // also has to cover that gap.
    panel->setGeometry(left, ptop, PanelWidth, top + PanelPadding);
    if (FFilterCheckList)
        FillCheckList(column);
    // Raised above its siblings in the window; a child made under a parent that is already visible
    // also stays hidden until it is shown.
    panel->raise();
    panel->show();
}

// Relies on FPanel, FEvents and FMenuColumn, so ShowAt sets all three before its first call. Img
// in the result is set only when an image name is given.
TGanttColumnDropDownMenu::TItemControls TGanttColumnDropDownMenu::AddItem(TMenuItem AItem, int ATop, const QString& ACaption,
                                                                          const QString& AImage)
{
    TItemControls item;
    item.Panel = new QFrame(FPanel);
    item.Panel->setFrameShape(QFrame::NoFrame);
    item.Panel->setAutoFillBackground(true);
    item.Panel->setGeometry(0, ATop, ItemWidth, ItemHeight);
    Paint(item.Panel, FMenuColumn->Color());
    FEvents->WatchItem(item.Panel, AItem, true);

    item.Label = new QLabel(ACaption, item.Panel);
    item.Label->move(23, 6);
    item.Label->adjustSize();
    // Label and image lie on top of the panel and take the mouse there, so they are watched as
    // well; otherwise a release on the caption would not be handled as the item's.
    FEvents->WatchItem(item.Label, AItem, false);

    if (!AImage.isEmpty()) {
        item.Img = new QLabel(item.Panel);
        item.Img->setGeometry(3, 3, 16, 16);
        item.Img->setPixmap(QPixmap::fromImage(ResourceImage(rkPng, AImage)));
        FEvents->WatchItem(item.Img, AItem, false);
    }
    return item;
}

void TGanttColumnDropDownMenu::FillCheckList(const TGanttColumn* AColumn)
{
    // Filled by the program, not clicked by the user: the click-check handler stays out of it.
    const QSignalBlocker blocker(FFilterCheckList);
    FFilterCheckList->setUpdatesEnabled(false);
    const TStringList& filtered = AColumn->FilteredItems();
    TTextSet accepted;
    for (const QString& text : filtered.Lines())
        accepted.Add(text);

    // Every text of the column over all rows (the filtered and folded ones too), each once: the
    // filter compares texts without regard to case, so texts that differ only so are one choice.
    // "All" is no value, so a cell that reads "Alles" is listed like any other.
    const int index = FOwner->Columns()->IndexOf(AColumn);
    TTextSet listed;
    QStringList values;
    for (const TGanttRow* row : FOwner->AbsoluteRows()) {
        QString text = TGanttDataController::FilterTextOf(row, index);
        // The first spelling met is the one listed: rows reading "Open", "open" and "Done" give
        // "Open" and "Done", in row order.
        if (listed.Add(text))
            values.append(std::move(text));
    }
    FFilterCheckList->addItem(_grs_all.Text());
    FFilterCheckList->addItems(values);
    FCheckedValues = 0;
    for (int i = 0; i < FFilterCheckList->count(); ++i) {
        QListWidgetItem* item = FFilterCheckList->item(i);
        item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
        // An empty filter accepts everything, so all rows start checked. With a filter of "A" over
        // the values "A" and "B", the first row and "B" start unchecked, "A" starts checked and
        // FCheckedValues becomes 1.
        const bool checked = i == 0 ? filtered.IsEmpty() : filtered.IsEmpty() || accepted.Contains(item->text());
        item->setCheckState(checked ? Qt::Checked : Qt::Unchecked);
        if (i > 0 && checked)
            ++FCheckedValues;
    }
    FFilterCheckList->setUpdatesEnabled(true);
}

void TGanttColumnDropDownMenu::HideMenu()
{
    // The panel may have been freed with its parent window. The event object, its child, has then
    // gone too, so FEvents must not be used and the pointers are only cleared.
    if (FPanel.isNull()) {
        ForgetControls();
        return;
    }
    QFrame* panel = FPanel.data();
    // From now on no event of the panel reaches the menu.
    FEvents->Detach();
    // Runs after Detach because it clears FEvents, and after the panel pointer was copied to a
    // local because it clears FPanel.
    ForgetControls();
    panel->hide();
    // Deferred: this may run inside the handler of one of the panel's own controls.
    panel->deleteLater();
}

// Only drops the pointers and frees nothing; the controls belong to the panel. FColumnIndex keeps
// its value.
void TGanttColumnDropDownMenu::ForgetControls()
{
    FPanel = nullptr;
    FEvents = nullptr;
    FButtonSortAscPanel = nullptr;
    FButtonSortAscLabel = nullptr;
    FButtonSortAscImg = nullptr;
    FButtonSortDescPanel = nullptr;
    FButtonSortDescLabel = nullptr;
    FButtonSortDescImg = nullptr;
    FButtonSortCancelPanel = nullptr;
    FButtonSortCancelLabel = nullptr;
    FBevelFilter = nullptr;
    FButtonDeleteAllFilterPanel = nullptr;
    FButtonDeleteAllFilterLabel = nullptr;
    FFilterCheckList = nullptr;
    FFilterOKButton = nullptr;
    FFilterCancelButton = nullptr;
    FMenuColumn = nullptr;
    FCheckedValues = 0;
}

void TGanttColumnDropDownMenu::ForgetObject(const TObject* AObject)
{
    // Compares addresses without reading the object, so it does not matter how far its destruction
    // has gone. The null test matters because FMenuColumn is null while the menu is closed and
    // would otherwise match a null argument.
    if (AObject && AObject == FMenuColumn)
        HideMenu();
}

// Finds the column the menu was opened for and brings FColumnIndex into line with it. With
// FColumnIndex at 2 and a column inserted before it, entry 2 is a different column, so the menu's
// column is looked up by pointer and the index becomes 3. Null means there is no column to act on,
// and the caller does nothing.
TGanttColumn* TGanttColumnDropDownMenu::ActionColumn()
{
    if (FColumnIndex < 0 || !FMenuColumn || !FOwner)
        return nullptr;
    TGanttColumn* column = FOwner->Columns()->Items(FColumnIndex);
    if (column != FMenuColumn) {
        // Columns were inserted, deleted or moved while the menu was open.
        const int index = FOwner->Columns()->IndexOf(FMenuColumn);
        column = FOwner->Columns()->Items(index);
        if (!column)
            return nullptr;
        FColumnIndex = index;
    }
    return column;
}

// ---------------------------------------------------------------------------------------------
// Item behaviour

void TGanttColumnDropDownMenu::ItemHot(TMenuItem AItem, bool AHot)
{
    QFrame* panel = nullptr;
    switch (AItem) {
    case miSortAsc:
        panel = FButtonSortAscPanel;
        break;
    case miSortDesc:
        panel = FButtonSortDescPanel;
        break;
    case miSortCancel:
        panel = FButtonSortCancelPanel;
        break;
    case miDeleteAllFilter:
        panel = FButtonDeleteAllFilterPanel;
        break;
    }
    // An item that was not created for this column has a null panel, and after closing both
    // pointers are null.
    if (!panel || !FMenuColumn)
        return;
    Paint(panel, AHot ? FOwner->OptionsView()->ColorHot() : FMenuColumn->Color());
}

void TGanttColumnDropDownMenu::ItemReleased(TMenuItem AItem, bool AClicked)
{
    // The control closes the menu after its click has run; a host handler run by the click may
    // have freed the control, and the menu with it.
    const QPointer<QWidget> owner(FOwner);
    // A release that is no click skips the action but still closes the menu below.
    if (AClicked)
        ItemClicked(AItem);
    if (owner)
        HideMenu();
}

void TGanttColumnDropDownMenu::ItemClicked(TMenuItem AItem)
{
    switch (AItem) {
    case miSortAsc:
        SortClick(true);
        break;
    case miSortDesc:
        SortClick(false);
        break;
    case miSortCancel:
        SortCancelClick();
        break;
    case miDeleteAllFilter:
        DeleteAllFilterClick();
        break;
    }
}

void TGanttColumnDropDownMenu::SortClick(bool AAscending)
{
    // Called for its effect on FColumnIndex too: SortColumn below takes the index, which may have
    // been out of date until now.
    if (!ActionColumn())
        return;
    const QPointer<QWidget> owner(FOwner);
    TGanttDataController* controller = FOwner->DataController();
    // The existing sort is dropped first, then this column is sorted in the chosen direction.
    controller->CancelSort();
    controller->SortColumn(FColumnIndex, AAscending ? csAsc : csDesc);
    if (owner)
        FOwner->Update();
}

void TGanttColumnDropDownMenu::SortCancelClick()
{
    TGanttColumn* column = ActionColumn();
    if (!column)
        return;
    const QPointer<QWidget> owner(FOwner);
    FOwner->DataController()->CancelSort();
    FOwner->Update();
    // Runs after the sort is cancelled and the repaint requested, so the host handler is told of a
    // change already made. SetModified follows only if the control survived it.
    if (FOwner->OnColumnCancelSort)
        FOwner->OnColumnCancelSort(column);
    if (owner)
        FOwner->SetModified(column, _grs_cancelsort.Text());
}

// Needs no ActionColumn, unlike the other actions, because it works on the control as a whole and
// not on the menu's column.
void TGanttColumnDropDownMenu::DeleteAllFilterClick()
{
    const QPointer<QWidget> owner(FOwner);
    TGanttDataController* controller = FOwner->DataController();
    controller->CancelAllFilter();
    // The filters are cancelled before the row list is rebuilt, so that the rebuild works from the
    // state without them.
    controller->RebuildAbsoluteRows();
    FOwner->Update();
    if (FOwner->OnColumnCancelFilter)
        FOwner->OnColumnCancelFilter(FOwner);
    // The control reports, not the clicked menu control: that one is freed as the menu closes.
    if (owner)
        FOwner->SetModified(FOwner, _grs_cancelfilter.Text());
}

// ---------------------------------------------------------------------------------------------
// The check list

void TGanttColumnDropDownMenu::FilterCheckListClickCheck(QListWidgetItem* AItem)
{
    if (!FFilterCheckList || !AItem)
        return;
    // The handler's own changes are no clicks.
    const QSignalBlocker blocker(FFilterCheckList);
    const int count = FFilterCheckList->count();
    const int clicked = FFilterCheckList->row(AItem);
    if (clicked > 0) {
        // The box has already changed when this runs, so its new state tells the direction. With 3
        // values all checked, unchecking one gives 2 and a partly checked first row; 0 unchecks
        // that row and 3 checks it.
        FCheckedValues += AItem->checkState() == Qt::Checked ? 1 : -1;
        FCheckedValues = std::clamp(FCheckedValues, 0, count - 1);
        Qt::CheckState all = Qt::PartiallyChecked;
        if (FCheckedValues == 0)
            all = Qt::Unchecked;
        else if (FCheckedValues == count - 1)
            all = Qt::Checked;
        // This would emit itemChanged and come back here as a click on the first row, overwriting
        // every value, if signals were not blocked.
        FFilterCheckList->item(0)->setCheckState(all);
    } else if (clicked == 0) {
        // Anything other than checked counts as unchecked, so the first row and all values end in
        // the same one of two states.
        const Qt::CheckState state = AItem->checkState() == Qt::Checked ? Qt::Checked : Qt::Unchecked;
        AItem->setCheckState(state);
        for (int i = 1; i < count; ++i)
            FFilterCheckList->item(i)->setCheckState(state);
        FCheckedValues = state == Qt::Checked ? count - 1 : 0;
    }
    // With nothing checked, FilterOKClick would hand over an empty list, the same one it uses to
    // clear the filter. Disabling OK keeps "no value" from being taken as "all values".
    FFilterOKButton->setEnabled(FCheckedValues > 0);
}

void TGanttColumnDropDownMenu::FilterOKClick()
{
    if (!FFilterCheckList || !ActionColumn())
        return;
    // Every value checked (or none listed) clears the column's filter.
    TStringList items;
    bool all = true;
    // Starts at 1 because row 0 is the "All" entry and no value. With A and C checked out of A, B
    // and C the list becomes A, C; with all three checked it is emptied again below.
    for (int i = 1; i < FFilterCheckList->count(); ++i) {
        const QListWidgetItem* item = FFilterCheckList->item(i);
        if (item->checkState() == Qt::Checked)
            items.Add(item->text());
        else
            all = false;
    }
    if (all)
        items.Clear();
    // FColumnIndex was brought up to date by the ActionColumn call above, so the filter reaches
    // the menu's column even if columns have moved.
    FOwner->DataController()->ApplyFilter(FColumnIndex, items);
}

} // namespace vantrel

#pragma once
// The base of every bar kind: row, owner, dates, identity (GUID) and kind. Bars are owned by
// their row's bar array (or op-bar array) and freed through the virtual destructor, which tells
// the main control so that nothing keeps a reference to a freed bar.

#include "foundation/ganttconsts.h"
#include "platform/object.h"
#include "vantrel_export.h"

#include <QtCore/QUuid>

namespace vantrel {

class TGanttRow;
class TVantrel;

class VANTREL_EXPORT TGanttBaseBar : public TObject {
public:
    TGanttBaseBar(TGanttRow* ARow, TDateTime AStartDate, TDateTime AEndDate);
    ~TGanttBaseBar() override;
    TGanttBaseBar(const TGanttBaseBar&) = delete;
    TGanttBaseBar& operator=(const TGanttBaseBar&) = delete;

    TGanttRow* Row() const { return FRow; }
    TVantrel* Owner() const { return FOwner; }
    TGanttBarType BarType() const { return FBarType; }

    const QUuid& GUID() const { return FGUID; }
    void SetGUID(const QUuid& guid);

    TDateTime StartDate() const { return FStartDate; }
    virtual void SetStartDate(TDateTime AValue);
    TDateTime EndDate() const { return GetEndDate(); }
    virtual void SetEndDate(TDateTime AValue);
    virtual TDateTime GetEndDate() const { return FEndDate; }

    bool Selected() const { return FSelected; }
    void SetSelected(bool AValue) { FSelected = AValue; }

    /// Copies the source bar's data (GUID included).
    virtual void Assign(const TGanttBaseBar* Source);

protected:
    TGanttRow* FRow;
    QUuid FGUID;
    TDateTime FStartDate;
    TDateTime FEndDate;
    bool FSelected = false;
    TVantrel* FOwner;
    TGanttBarType FBarType = btBaseBar;
};

} // namespace vantrel

#include "control/orbelle.h"

namespace vantrel {

TVantrel::TVantrel(QWidget* AOwner)
    : QWidget(AOwner)
{
    setMouseTracking(true);
    // The parts are built before anything may paint; until here Update does nothing.
    FConstructing = false;
}

TVantrel::~TVantrel()
{
    FDestroying = true;
}

void TVantrel::BeginUpdate()
{
    ++FUpdateCount;
}

bool TVantrel::EndUpdate()
{
    if (FUpdateCount > 0)
        --FUpdateCount;
    if (FUpdateCount == 0 && !FUpdateBlock && !FDestroying)
        Repaint();
    return FUpdateCount == 0;
}

bool TVantrel::BlockUpdate()
{
    const bool previous = FUpdateBlock;
    FUpdateBlockOldState = FUpdateBlock;
    FUpdateBlock = true;
    return previous;
}

void TVantrel::EndBlockUpdate(bool AState)
{
    FUpdateBlock = AState;
}

void TVantrel::EndBlockUpdate_RestoreOldState()
{
    FUpdateBlock = FUpdateBlockOldState;
}

void TVantrel::Update()
{
    if (FUpdateBlock || FUpdateCount > 0 || FLoading || FConstructing || FDestroying)
        return;
    Paint();
}

void TVantrel::Repaint()
{
    Paint();
}

void TVantrel::Paint()
{
    I_Paint();
}

void TVantrel::BeginLoading()
{
    FLoading = true;
}

void TVantrel::Loaded()
{
    FLoading = false;
    I_Paint();
}

void TVantrel::I_Paint()
{
    if (FUpdateCount > 0 || FUpdateBlock || FLoading || FConstructing || FDestroying)
        return;
    ++FPaintCount;
}

void TVantrel::SetScrollBarColors()
{
}

void TVantrel::SetModified(TObject* Sender, const QString& Action)
{
    Modified = true;
    if (OnDataModified)
        OnDataModified(Sender, Action);
}

void TVantrel::SetViewModified(TObject* Sender, const QString& Action)
{
    ViewModified = true;
    if (OnViewModified)
        OnViewModified(Sender, Action);
}

void TVantrel::DestroyObject(TObject* AObject)
{
    Q_UNUSED(AObject);
}

} // namespace vantrel

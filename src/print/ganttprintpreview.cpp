/*
 * Builds, copies and tears down the settings objects of a printout and manages the bounded list of
 * overlay pictures. TPrintPreviewOptions owns header, footer, title, background and overlay
 * collection, and hands its borrowed owner pointer down to the parts that need it; the storage
 * options are reached through that owner. The Assign methods copy values into existing objects and
 * leave owners alone, so a working copy stays attached to its own surroundings.
 */
#include "print/ganttprintpreview.h"

#include "platform/exceptions.h"

#include "platform/clock.h"

#include <algorithm>

namespace vantrel {

TPrintPreviewOwner::~TPrintPreviewOwner() = default;

// ---------------------------------------------------------------------------------------------
// Header and footer

TFooterHeaderSectionSettings::TFooterHeaderSectionSettings(TPrintPreviewOwner* AOwner)
    : FOwner(AOwner)
{
}

TFooterHeaderSectionSettings::~TFooterHeaderSectionSettings() = default;

// The font and picture are copied through their own Assign, and FOwner stays, so the target keeps
// the component it was attached to.
void TFooterHeaderSectionSettings::Assign(const TFooterHeaderSectionSettings* ASection)
{
    if (!ASection || ASection == this)
        return;
    FIsImage = ASection->FIsImage;
    FHorzAlignment = ASection->FHorzAlignment;
    FVertAlignment = ASection->FVertAlignment;
    FFont.Assign(ASection->FFont);
    FColor = ASection->FColor;
    FImageMode = ASection->FImageMode;
    FPicture.Assign(ASection->FPicture);
    FText = ASection->FText;
}

THeaderFooterSettings::THeaderFooterSettings(TPrintPreviewOwner* AOwner)
    : FOwner(AOwner)
    , FLeftSection(std::make_unique<TFooterHeaderSectionSettings>(AOwner))
    , FCenterSection(std::make_unique<TFooterHeaderSectionSettings>(AOwner))
    , FRightSection(std::make_unique<TFooterHeaderSectionSettings>(AOwner))
{
}

THeaderFooterSettings::~THeaderFooterSettings()
{
    FLeftSection.reset();
    FCenterSection.reset();
    FRightSection.reset();
}

// Each section holds its own owner pointer, so a change has to be passed on to all three or they
// would keep the former one.
void THeaderFooterSettings::SetOwner(TPrintPreviewOwner* AOwner)
{
    FOwner = AOwner;
    FLeftSection->SetOwner(AOwner);
    FCenterSection->SetOwner(AOwner);
    FRightSection->SetOwner(AOwner);
}

// Copies into the existing section objects, so pointers obtained earlier from LeftSection and its
// siblings remain valid.
void THeaderFooterSettings::Assign(const THeaderFooterSettings* AHeaderFooterSettings)
{
    if (!AHeaderFooterSettings || AHeaderFooterSettings == this)
        return;
    FLeftSection->Assign(AHeaderFooterSettings->FLeftSection.get());
    FCenterSection->Assign(AHeaderFooterSettings->FCenterSection.get());
    FRightSection->Assign(AHeaderFooterSettings->FRightSection.get());
}

// ---------------------------------------------------------------------------------------------
// Title and background

TTitleSettings::TTitleSettings() = default;

TTitleSettings::~TTitleSettings() = default;

void TTitleSettings::Assign(const TTitleSettings* ATitleSettings)
{
    if (!ATitleSettings || ATitleSettings == this)
        return;
    FHorzAlignment = ATitleSettings->FHorzAlignment;
    FVertAlignment = ATitleSettings->FVertAlignment;
    FFont.Assign(ATitleSettings->FFont);
    FColor = ATitleSettings->FColor;
    FText = ATitleSettings->FText;
    FTitleOnEachPage = ATitleSettings->FTitleOnEachPage;
}

TBackgroundSettings::TBackgroundSettings() = default;

TBackgroundSettings::~TBackgroundSettings() = default;

// Colour and picture are copied even when their flags are off, so switching a flag on in the copy
// later shows the same content as in the source.
void TBackgroundSettings::Assign(const TBackgroundSettings* ABackgroundSettings)
{
    if (!ABackgroundSettings || ABackgroundSettings == this)
        return;
    FColor = ABackgroundSettings->FColor;
    FUseColor = ABackgroundSettings->FUseColor;
    FPicture.Assign(ABackgroundSettings->FPicture);
    FUsePicture = ABackgroundSettings->FUsePicture;
}

// ---------------------------------------------------------------------------------------------
// Overlay images

TAutoScaleOptions::TAutoScaleOptions() = default;

TAutoScaleOptions::~TAutoScaleOptions() = default;

TOverlayImageEntity::TOverlayImageEntity(TOverlayImages* ACollection)
    : FCollection(ACollection)
    , FAutoScaleOptions(std::make_unique<TAutoScaleOptions>())
{
}

TOverlayImageEntity::~TOverlayImageEntity() = default;

// Searched on each call, not stored, so the result follows insertions and deletions ahead of this
// item.
int TOverlayImageEntity::Index() const
{
    return FCollection ? FCollection->IndexOf(this) : -1;
}

// The collection pointer is not copied: the target keeps its place in its own list.
void TOverlayImageEntity::Assign(const TOverlayImageEntity* Source)
{
    if (!Source || Source == this)
        return;
    FWidthMM = Source->FWidthMM;
    FHeightMM = Source->FHeightMM;
    FPicture.Assign(Source->FPicture);
    FStretched = Source->FStretched;
    FDistanceX_MM = Source->FDistanceX_MM;
    FDistanceY_MM = Source->FDistanceY_MM;
    FAlignTo = Source->FAlignTo;
    FCaption = Source->FCaption;
    FAutoAlignTo = Source->FAutoAlignTo;
    // Each item owns its scale options through a unique_ptr, so the values are copied one by one
    // and the two objects stay separate.
    FAutoScaleOptions->SetAutoScale(Source->FAutoScaleOptions->AutoScale());
    FAutoScaleOptions->SetOriginalPage_WidthMM(Source->FAutoScaleOptions->OriginalPage_WidthMM());
    FAutoScaleOptions->SetOriginalPage_HeightMM(Source->FAutoScaleOptions->OriginalPage_HeightMM());
}

QString TOverlayImageEntity::GetDisplayName() const
{
    if (!FCaption.isEmpty())
        return FCaption;
    // The number is the 0-based position: the third item without a caption shows as "Item 2", a
    // free-standing one as "Item -1".
    return QStringLiteral("Item ") + QString::number(Index());
}

TOverlayImages::TOverlayImages(QObject* AOwner, TPrintPreviewOwner* APrintPreview)
    : FOwner(AOwner)
    , FPrintPreview(APrintPreview)
{
}

TOverlayImages::~TOverlayImages() = default;

TOverlayImageEntity* TOverlayImages::Items(int Index) const
{
    if (Index < 0 || Index >= Count())
        return nullptr;
    return FItems[static_cast<size_t>(Index)].get();
}

// The item object stays and only its values change, so pointers to it remain good; a null Value
// leaves it untouched.
void TOverlayImages::SetItems(int Index, const TOverlayImageEntity* Value)
{
    if (TOverlayImageEntity* item = Items(Index))
        item->Assign(Value);
}

// Compares addresses, not contents: an equal copy of an item is not found.
int TOverlayImages::IndexOf(const TOverlayImageEntity* AItem) const
{
    for (size_t i = 0; i < FItems.size(); ++i) {
        if (FItems[i].get() == AItem)
            return static_cast<int>(i);
    }
    return -1;
}

TOverlayImageEntity* TOverlayImages::Add()
{
    return Insert(Count());
}

QString TOverlayImages::TooManyItemsMessage()
{
    return QStringLiteral("At most %1 overlay pictures can be placed on a page.").arg(MaxItems);
}

// The collection owns the new item and the caller gets a plain pointer, good until the item is
// deleted or the collection cleared. Later insertions do not invalidate it, because the vector
// moves only the unique_ptrs. When full, the exception leaves the list unchanged.
TOverlayImageEntity* TOverlayImages::Insert(int Index)
{
    // The same bound as when a profile is read, so that whatever is saved can be read back whole.
    if (!CanAdd())
        throw EVantrelError(TooManyItemsMessage());
    // With three items, Insert(-4) puts the new one at 0 and Insert(9) appends it at 3.
    Index = std::clamp(Index, 0, Count());
    auto item = std::make_unique<TOverlayImageEntity>(this);
    TOverlayImageEntity* result = item.get();
    FItems.insert(FItems.begin() + Index, std::move(item));
    return result;
}

void TOverlayImages::Delete(int Index)
{
    // The framework would fail on an empty collection; there is simply nothing to delete.
    if (FItems.empty())
        return;
    // The empty case must be gone by now, since std::clamp needs a lower bound no greater than the
    // upper one. With three items, Delete(9) removes item 2 and Delete(-1) item 0.
    Index = std::clamp(Index, 0, Count() - 1);
    FItems.erase(FItems.begin() + Index);
}

void TOverlayImages::Clear()
{
    FItems.clear();
}

void TOverlayImages::Assign(const TOverlayImages* Source)
{
    // Without the self test, Clear would empty the source before the loop could copy it.
    if (!Source || Source == this)
        return;
    Clear();
    // Add creates each item with this collection as its parent before the values are copied in.
    // Pointers to the former items are dangling after the Clear above.
    for (const auto& item : Source->FItems)
        Add()->Assign(item.get());
}

void TOverlayImages::Update(TOverlayImageEntity*)
{
}

// ---------------------------------------------------------------------------------------------
// Page settings

TPrintPreviewOptions::TPrintPreviewOptions(TPrintPreviewOwner* AOwner)
    : FOwner(AOwner)
    , FGanttRangeStart(Today())
    , FGanttRangeEnd(Today() + 10)
    , FHeader(std::make_unique<THeaderFooterSettings>())
    , FFooter(std::make_unique<THeaderFooterSettings>())
    , FTitle(std::make_unique<TTitleSettings>())
    , FBackground(std::make_unique<TBackgroundSettings>())
    , FOverlayImages(std::make_unique<TOverlayImages>(this, AOwner))
{
    // Header and footer are constructed without an owner; these calls supply it to both and to
    // their six sections.
    FHeader->SetOwner(AOwner);
    FFooter->SetOwner(AOwner);
}

// Frees the parts in a fixed order instead of the reverse order of declaration. Pointers handed
// out by Header, Title, OverlayImages and the like end here; the owner is only borrowed and is not
// touched.
TPrintPreviewOptions::~TPrintPreviewOptions()
{
    FHeader.reset();
    FFooter.reset();
    FTitle.reset();
    FColumnsOnEachPage.Clear();
    FOverlayImages.reset();
    FBackground.reset();
}

// Asks the owner on each call and keeps no pointer. Callers must expect null, both for settings
// without an owner and for an owner without storage options.
TPrintPreviewStorageOptions* TPrintPreviewOptions::Storage() const
{
    return FOwner ? FOwner->Storage() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Storage options

TPrintPreviewStorageOptions::TPrintPreviewStorageOptions(TPrintPreviewOwner* AOwner)
    : FOwner(AOwner)
{
}

TPrintPreviewStorageOptions::~TPrintPreviewStorageOptions() = default;

} // namespace vantrel

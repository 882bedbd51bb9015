#pragma once
// The pictures of the print preview window and of the page setup dialog, held in four image
// lists: the tool bar, the disabled tool bar, the small menu pictures and the auto-text buttons.
// The object is never shown; whoever shows the pictures owns one (or uses the shared instance).

#include "platform/imagelist.h"
#include "vantrel_export.h"

#include <QtCore/QObject>

namespace vantrel {

class VANTREL_EXPORT Tganttimagelist : public QObject {
    Q_OBJECT

public:
    explicit Tganttimagelist(QObject* AOwner = nullptr);
    ~Tganttimagelist() override;

    /// The preview's tool bar, 24 x 24: print, page setup, next and previous page, zoom in and
    /// out, zoom menu, single page, page width, all pages, new, save, rename and delete profile,
    /// pictures (indices 0 to 14).
    TImageList* MenuImages = nullptr;
    /// The same tool bar pictures greyed, for disabled buttons (indices 0 to 13).
    TImageList* MenuImagesDisabled = nullptr;
    /// 16 x 16 menu pictures: 0 print, 1 page width, 2 all pages, 3 page setup.
    TImageList* MenuImagesSmall = nullptr;
    /// 16 x 16 pictures of the six auto-text buttons: time, date, date and time, page number,
    /// page count, page of pages.
    TImageList* AutoTextImages = nullptr;

    static constexpr int MenuImagesCount = 15;
    static constexpr int MenuImagesDisabledCount = 14;
    static constexpr int MenuImagesSmallCount = 4;
    static constexpr int AutoTextImagesCount = 6;
};

/// The shared instance the page setup dialog takes its auto-text pictures from; created on first
/// use and owned by the application object (null without one).
VANTREL_EXPORT Tganttimagelist* ganttimagelist();

} // namespace vantrel

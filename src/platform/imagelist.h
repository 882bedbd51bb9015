#pragma once
// A list of equally sized images addressed by index, as combo boxes and cells show them. It is
// a QObject so that holders can keep a guarded pointer and forget the list when it is destroyed.

#include "platform/color.h"
#include "vantrel_export.h"

#include <QtCore/QObject>
#include <QtGui/QImage>

#include <functional>
#include <vector>

namespace vantrel {

class TBitmap;
class TCanvas;

class VANTREL_EXPORT TImageList : public QObject {
    Q_OBJECT
    Q_PROPERTY(int Width READ Width WRITE SetWidth)
    Q_PROPERTY(int Height READ Height WRITE SetHeight)

public:
    explicit TImageList(QObject* owner = nullptr);
    TImageList(int width, int height, QObject* owner = nullptr);
    ~TImageList() override;

    int Width() const { return FWidth; }
    int Height() const { return FHeight; }
    /// A new size clears the list (the framework's rule).
    void SetWidth(int value);
    void SetHeight(int value);
    int Count() const { return static_cast<int>(FImages.size()); }

    /// Adds the bitmap, cut into images of the list's width from left to right; the mask (if
    /// any) marks with black the pixels that are drawn. Returns the index of the first image
    /// added, -1 for an empty bitmap.
    int Add(const TBitmap& image, const TBitmap* mask = nullptr);
    /// Adds the bitmap with the pixels of the mask colour transparent (clDefault: the colour
    /// of the bottom-left pixel).
    int AddMasked(const TBitmap& image, TColor maskColor);
    /// Adds an image that carries its own alpha.
    int AddImage(const QImage& image);
    void Delete(int index);
    void Clear();

    /// Copies an image onto the bitmap (sized to the list), its transparent pixels white; false
    /// for an index out of range.
    bool GetBitmap(int index, TBitmap& bitmap) const;
    /// The image with alpha; a null image for an index out of range.
    QImage GetImage(int index) const;
    /// Draws an image with its transparency at (x, y); a disabled image is drawn greyed.
    void Draw(TCanvas& canvas, int x, int y, int index, bool enabled = true) const;

    std::function<void()> OnChange;

private:
    void Changed();
    int AddStrip(const QImage& argb);

    int FWidth = 16;
    int FHeight = 16;
    std::vector<QImage> FImages;
};

} // namespace vantrel

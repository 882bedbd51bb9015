#pragma once
// Picture kinds besides the bitmap, and TPicture, the holder of one picture of any kind that
// properties such as a button's picture or a bar's picture keep.

#include "platform/bitmap.h"
#include "platform/eventslot.h"
#include "platform/graphic.h"

#include <QtCore/QByteArray>

#include <functional>
#include <memory>

class QPicture;

namespace vantrel {

/// A PNG image; its alpha channel makes it transparent.
class VANTREL_EXPORT TPngImage : public TRasterImage {
public:
    TPngImage();
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TPngImage>(*this); }
    QString FormatName() const override { return QStringLiteral("PNG"); }
    /// Reads a PNG of the embedded resources by name; false for an unknown name. Never reads a file.
    bool LoadFromResourceName(const QString& name);

protected:
    QImage::Format StorageFormat() const override { return QImage::Format_ARGB32_Premultiplied; }
    QImage DrawnImage() const override;
};

/// A JPEG image (opaque).
class VANTREL_EXPORT TJPEGImage : public TRasterImage {
public:
    TJPEGImage() = default;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TJPEGImage>(*this); }
    QString FormatName() const override { return QStringLiteral("JPEG"); }

protected:
    QImage::Format StorageFormat() const override { return QImage::Format_RGB32; }
};

/// A scalable drawing read from SVG; it takes the place of the framework's metafiles.
class VANTREL_EXPORT TSvgImage : public TGraphic {
public:
    TSvgImage();
    TSvgImage(const TSvgImage& other);
    ~TSvgImage() override;
    int Width() const override;
    int Height() const override;
    void Draw(TCanvas& canvas, const TRect& r) const override;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TSvgImage>(*this); }
    QImage ToImage(TColor background = clNone) const override;
    QByteArray SaveToData() const override { return FData; }
    QString FormatName() const override { return QStringLiteral("SVG"); }
    const QByteArray& Data() const { return FData; }

protected:
    /// Takes SVG (or compressed SVG) whose declared size is within the picture limit.
    bool ReadData(const QByteArray& data, QString& AError) override;

private:
    struct Private;
    std::unique_ptr<Private> d;
    QByteArray FData;
};

/// A recorded vector picture: paint on Canvas(), then draw it stretched anywhere (also on a
/// printer, where it stays vector).
class VANTREL_EXPORT TMetafile : public TGraphic {
public:
    TMetafile();
    TMetafile(const TMetafile& other);
    ~TMetafile() override;
    int Width() const override { return FWidth; }
    int Height() const override { return FHeight; }
    /// The size the picture is drawn from (below 0 counts as 0); beyond the picture limit it
    /// raises EVantrelError and the size stays.
    void SetSize(int width, int height);
    /// The recording canvas; what is painted on it becomes part of the picture.
    TCanvas& Canvas();
    void Draw(TCanvas& canvas, const TRect& r) const override;
    std::unique_ptr<TGraphic> Clone() const override { return std::make_unique<TMetafile>(*this); }
    QImage ToImage(TColor background = clNone) const override;
    QByteArray SaveToData() const override;
    QString FormatName() const override { return QStringLiteral("VPIC"); }

protected:
    /// Takes a picture recorded by this library (as SaveToFile writes it) within the limit.
    bool ReadData(const QByteArray& data, QString& AError) override;

private:
    void EndRecording() const;
    std::unique_ptr<QPicture> FPicture;
    mutable std::unique_ptr<TCanvas> FCanvas;
    int FWidth = 0;
    int FHeight = 0;
};

/// Holds one picture of any kind (or none).
class VANTREL_EXPORT TPicture {
public:
    TPicture();
    TPicture(const TPicture& other);
    TPicture& operator=(const TPicture& other);
    ~TPicture();

    /// The picture, or null when empty.
    TGraphic* Graphic() const { return FGraphic.get(); }
    /// Takes a copy of the graphic (null empties the picture).
    void SetGraphic(const TGraphic* graphic);
    /// Takes the graphic itself.
    void SetGraphic(std::unique_ptr<TGraphic> graphic);
    void Assign(const TPicture& source);
    void Clear() { SetGraphic(std::unique_ptr<TGraphic>()); }

    /// The picture as a bitmap: a bitmap picture is returned as is, any other content is
    /// replaced by an empty bitmap (the framework's rule).
    TBitmap& Bitmap();

    int Width() const { return FGraphic ? FGraphic->Width() : 0; }
    int Height() const { return FGraphic ? FGraphic->Height() : 0; }
    bool Empty() const { return !FGraphic || FGraphic->Empty(); }

    /// Reads a BMP, PNG, JPEG, SVG (or other raster) file by its content; false and the picture
    /// unchanged when it cannot be read, holds no picture or one beyond the picture limit, with
    /// the reason in AError when given.
    bool LoadFromFile(const QString& path, QString* AError = nullptr);
    bool LoadFromData(const QByteArray& data, QString* AError = nullptr);
    bool SaveToFile(const QString& path) const;
    /// The picture as the bytes of a file in its own format; empty for an empty picture.
    QByteArray SaveToData() const { return FGraphic ? FGraphic->SaveToData() : QByteArray(); }

    /// Told after the picture changed. A slot, not a std::function: every task bar holds two
    /// pictures, nearly always empty and unwatched.
    TEventSlot<void()> OnChange;

private:
    void Changed();
    std::unique_ptr<TGraphic> FGraphic;
};

/// A graphic of the right kind for the bytes: BMP, PNG, JPEG and SVG as their own kinds, other
/// raster formats as a PNG image. Null (with the reason in AError when given) when they hold no
/// readable picture or one beyond the picture limit.
VANTREL_EXPORT std::unique_ptr<TGraphic> GraphicFromData(const QByteArray& data, QString* AError = nullptr);

} // namespace vantrel

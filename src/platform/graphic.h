#pragma once
// Pictures of any kind: the common interface of bitmaps, PNG and JPEG images, SVG drawings
// (which stand in for metafiles) and recorded vector pictures.

#include "platform/color.h"
#include "platform/resources.h"
#include "platform/types.h"
#include "vantrel_export.h"

#include <QtCore/QByteArray>
#include <QtCore/QString>
#include <QtGui/QImage>

#include <functional>
#include <memory>

namespace vantrel {

class TCanvas;

class VANTREL_EXPORT TGraphic {
public:
    virtual ~TGraphic();

    virtual int Width() const = 0;
    virtual int Height() const = 0;
    /// True when the picture holds nothing to draw.
    virtual bool Empty() const { return Width() <= 0 || Height() <= 0; }
    /// Draws the picture stretched into the rectangle.
    virtual void Draw(TCanvas& canvas, const TRect& r) const = 0;
    virtual std::unique_ptr<TGraphic> Clone() const = 0;
    /// The picture as pixels at its natural size, laid over the background colour (clNone keeps
    /// transparent pixels transparent).
    virtual QImage ToImage(TColor background = clNone) const = 0;
    /// Reads the picture from the bytes of a file; false (and the picture unchanged) when they
    /// are not a picture of this kind or it is larger than the picture limit, with the reason in
    /// AError when given.
    bool LoadFromData(const QByteArray& data, QString* AError = nullptr);
    /// The file format written by SaveToFile ("BMP", "PNG", "JPEG", "SVG").
    virtual QString FormatName() const = 0;

    /// Reads a file; false (and the picture unchanged) when it cannot be read or holds no picture
    /// of this kind within the limit, with the reason in AError when given.
    bool LoadFromFile(const QString& path, QString* AError = nullptr);
    /// Writes SaveToData's bytes through a temporary file that replaces the old file only when
    /// every byte was written; false on failure, the old file then as it was.
    bool SaveToFile(const QString& path) const;
    /// The picture as the bytes of a file in its own format (the bytes it was read from, as long
    /// as it has not changed since); empty when it cannot be written.
    virtual QByteArray SaveToData() const { return QByteArray(); }

    /// Whether the picture's transparent parts show what lies underneath.
    bool Transparent() const { return FTransparent; }
    virtual void SetTransparent(bool value);

    std::function<void()> OnChange;

protected:
    TGraphic() = default;
    TGraphic(const TGraphic& other) : FTransparent(other.FTransparent) {}
    /// Takes the bytes when they are a picture of this kind within the limit; otherwise false
    /// with the reason, and the picture unchanged.
    virtual bool ReadData(const QByteArray& data, QString& AError) = 0;
    /// "The data is not a ... picture." for this kind.
    QString NotThisKindError() const;
    void Changed();
    bool FTransparent = false;
};

/// A picture made of pixels.
class VANTREL_EXPORT TRasterImage : public TGraphic {
public:
    int Width() const override { return FImage.width(); }
    int Height() const override { return FImage.height(); }
    void Draw(TCanvas& canvas, const TRect& r) const override;
    QImage ToImage(TColor background = clNone) const override;
    QByteArray SaveToData() const override;

    /// The pixels as stored.
    const QImage& Image() const { return FImage; }
    /// Replaces the pixels (converted to this kind's pixel format).
    virtual void SetImage(const QImage& image);

protected:
    TRasterImage() = default;
    TRasterImage(const TRasterImage& other) = default;
    /// Reads files of this kind's format only (by content, whatever the name says) and keeps
    /// their bytes, so that writing the picture again gives the same bytes (no re-encoding, no
    /// loss of quality).
    bool ReadData(const QByteArray& data, QString& AError) override;
    /// Takes the pixels of an embedded resource; false (and the picture unchanged) for an unknown name.
    bool LoadFromResource(TResourceKind kind, const QString& name);
    /// The pixel format this kind keeps.
    virtual QImage::Format StorageFormat() const = 0;
    /// The pixels as they are drawn (with transparency applied).
    virtual QImage DrawnImage() const { return FImage; }
    /// Forgets the bytes the picture was read from (its pixels changed).
    void DropSourceData() { FSourceData.clear(); }
    mutable QImage FImage;
    /// The file the pixels were read from while they are unchanged; empty otherwise.
    QByteArray FSourceData;
};

/// Composes an image over a solid colour (clNone returns it unchanged).
VANTREL_EXPORT QImage ImageOverColor(const QImage& image, TColor background);

// ---- the picture limit ----
// No picture is made larger than 32768 pixels a side or 2^28 pixels in all (256 Mi pixels, for
// example 16384 x 16384: 1 GiB at 32 bits a pixel). Loaders refuse larger pictures before any
// pixel is decoded (imagedecoder.h); setting a larger size raises EVantrelError with
// PictureSizeError's text.

constexpr int MaxPictureSide = 32768;
constexpr qint64 MaxPicturePixels = qint64(1) << 28;
/// The pixels of the largest picture at 32 bits a pixel (1 GiB).
constexpr qint64 MaxPictureBytes = MaxPicturePixels * 4;
/// Picture files are read whole; larger ones are refused unread (no picture file of a sensible
/// size comes near the decoded limit of imagedecoder.h).
constexpr qint64 MaxPictureFileBytes = 256LL * 1024 * 1024;

/// Whether a picture of this size may be made (sizes of 0 and below are empty pictures).
VANTREL_EXPORT bool PictureSizeAllowed(qint64 width, qint64 height);
/// "The picture is W x H pixels; pictures may have at most 32768 pixels a side and 268435456
/// pixels in all."
VANTREL_EXPORT QString PictureSizeError(qint64 width, qint64 height);
/// Raises EVantrelError with PictureSizeError's text unless the size is allowed.
VANTREL_EXPORT void CheckPictureSize(qint64 width, qint64 height);

} // namespace vantrel

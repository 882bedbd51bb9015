#pragma once
// A bitmap: opaque 32-bit pixels with a canvas to paint on and colour-key transparency. When a
// transparent bitmap is drawn, the pixels of its transparent colour let the target show through;
// by default that colour is the one of the bottom-left pixel.

#include "platform/graphic.h"

#include <memory>

namespace vantrel {

/// Where the transparent colour comes from: the bottom-left pixel, or TransparentColor.
enum TTransparentMode : std::uint8_t { tmAuto, tmFixed };

/// The framework's pixel-format names; bitmaps always keep 32-bit pixels, the value is kept for
/// callers that choose formats by size.
enum TPixelFormat : std::uint8_t { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };

class VANTREL_EXPORT TBitmap : public TRasterImage {
public:
    TBitmap();
    TBitmap(int width, int height);
    TBitmap(const TBitmap& other);
    TBitmap& operator=(const TBitmap& other);
    ~TBitmap() override;

    std::unique_ptr<TGraphic> Clone() const override;
    QString FormatName() const override { return QStringLiteral("BMP"); }
    void SetImage(const QImage& image) override;
    /// Takes another graphic's pixels at its natural size (transparent parts become white).
    void Assign(const TGraphic& source);

    /// New size; the pixels that stay inside keep their colour, new ones are white. Beyond the
    /// picture limit (graphic.h) it raises EVantrelError and the bitmap stays as it was.
    void SetSize(int width, int height);
    void SetWidth(int width) { SetSize(width, Height()); }
    void SetHeight(int height) { SetSize(Width(), height); }

    /// The canvas that paints on this bitmap (created on first use).
    TCanvas& Canvas();

    TTransparentMode TransparentMode() const { return FTransparentMode; }
    void SetTransparentMode(TTransparentMode value);
    /// The colour that becomes transparent: the bottom-left pixel in tmAuto, else the set one.
    TColor TransparentColor() const;
    /// Sets the colour and switches to tmFixed (clDefault switches back to tmAuto).
    void SetTransparentColor(TColor value);

    TPixelFormat PixelFormat() const { return FPixelFormat; }
    void SetPixelFormat(TPixelFormat value) { FPixelFormat = value; }

    /// Reads a bitmap of the embedded resources by name; false (and the bitmap unchanged) for
    /// an unknown name. Never reads a file.
    bool LoadFromResourceName(const QString& name);

    /// The pixels as stored (any painting on the canvas so far included).
    const QImage& Image() const;

    QByteArray SaveToData() const override;
    /// The bitmap in the bitmap stream format: the bytes of a BMP file.
    QByteArray SaveToStream() const;
    /// Reads the bytes of a BMP file; any other format, and a picture whose pixels would take
    /// more than maxImageBytes, is refused (false with the reason in AError, bitmap unchanged).
    bool LoadFromStream(const QByteArray& data, qint64 maxImageBytes, QString* AError = nullptr);

protected:
    QImage::Format StorageFormat() const override { return QImage::Format_RGB32; }
    QImage DrawnImage() const override;

private:
    void ImageChanged();

    std::unique_ptr<TCanvas> FCanvas;
    TTransparentMode FTransparentMode = tmAuto;
    TColor FTransparentColor = clDefault;
    TPixelFormat FPixelFormat = pfDevice;
    mutable QImage FMaskedCache;
    mutable bool FMaskedValid = false;
};

/// The image with every pixel of the key colour made fully transparent.
VANTREL_EXPORT QImage ImageWithColorKey(const QImage& image, TColor key);

} // namespace vantrel

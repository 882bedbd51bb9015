/*
 * Turns picture bytes into drawable graphics, paints them through a canvas's painter or flattens
 * them to an image, and keeps one of them in a holder. GraphicFromData picks the kind from the
 * bytes, and TPicture puts a loaded graphic in place only once loading has succeeded. The holder
 * hooks the graphic's OnChange, so a change inside the graphic reaches the holder's own OnChange.
 * A recorded picture and the canvas painting on it work on the same QPicture, so the recording is
 * closed before the picture is copied, drawn or saved.
 */
#include "platform/picture.h"

#include "platform/canvas.h"
#include "platform/filebytes.h"
#include "platform/imagedecoder.h"
#include "platform/recordedpicture.h"

#include <QtCore/QBuffer>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>
#include <QtGui/QPicture>
#include <QtSvg/QSvgRenderer>

namespace vantrel {

// ---------------------------------------------------------------------------------------------
// PNG

TPngImage::TPngImage()
{
    FTransparent = true;
}

bool TPngImage::LoadFromResourceName(const QString& name)
{
    return LoadFromResource(rkPng, name);
}

// With FTransparent turned off the alpha channel must not show, so the image is laid over white;
// FImage itself keeps its alpha.
QImage TPngImage::DrawnImage() const
{
    if (FTransparent || FImage.isNull())
        return FImage;
    return ImageOverColor(FImage, clWhite);
}

// ---------------------------------------------------------------------------------------------
// SVG

struct TSvgImage::Private {
    // Held behind a pointer so that the header needs nothing of QtSvg.
    QSvgRenderer renderer;
};

TSvgImage::TSvgImage()
    : d(std::make_unique<Private>())
{
    FTransparent = true;
}

// A QSvgRenderer cannot be copied, so the copy parses the kept bytes again; FData is stored for
// this as well as for saving.
TSvgImage::TSvgImage(const TSvgImage& other)
    : TGraphic(other)
    , d(std::make_unique<Private>())
    , FData(other.FData)
{
    if (!FData.isEmpty())
        d->renderer.load(FData);
}

// Defined here because unique_ptr needs the complete Private to delete it, and the header only
// declares it.
TSvgImage::~TSvgImage() = default;

int TSvgImage::Width() const
{
    return d->renderer.isValid() ? d->renderer.defaultSize().width() : 0;
}

int TSvgImage::Height() const
{
    return d->renderer.isValid() ? d->renderer.defaultSize().height() : 0;
}

void TSvgImage::Draw(TCanvas& canvas, const TRect& r) const
{
    if (!d->renderer.isValid() || r.IsEmpty())
        return;
    QPainter* p = canvas.Handle();
    if (!p)
        return;
    // Vector content is smoothed; the canvas's own geometry stays aliased.
    p->save();
    p->setRenderHint(QPainter::Antialiasing, true);
    d->renderer.render(p, QRectF(r.ToQRect()));
    p->restore();
    // The renderer painted on the QPainter directly, so the canvas's listener is told by hand.
    if (canvas.OnChange)
        canvas.OnChange();
}

QImage TSvgImage::ToImage(TColor background) const
{
    if (Empty() || !PictureSizeAllowed(Width(), Height()))
        return QImage();
    QImage image(Width(), Height(), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds undefined pixels; they are cleared so that only the drawing covers the
    // background.
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing, true);
    d->renderer.render(&p, QRectF(0, 0, Width(), Height()));
    p.end();
    return ImageOverColor(image, background);
}

// A separate renderer tries the data first: FData and the live renderer change only after both
// checks have passed, so refused data leaves the earlier drawing as it was.
bool TSvgImage::ReadData(const QByteArray& data, QString& AError)
{
    QSvgRenderer probe;
    if (!probe.load(data) || !probe.isValid()) {
        AError = NotThisKindError();
        return false;
    }
    // The declared size is what ToImage allocates.
    const QSize size = probe.defaultSize();
    if (!DecodedSizeAllowed(size.width(), size.height(), MaxDecodedImageBytes, &AError))
        return false;
    FData = data;
    d->renderer.load(FData);
    Changed();
    return true;
}

// ---------------------------------------------------------------------------------------------
// Recorded vector picture

TMetafile::TMetafile()
    : FPicture(std::make_unique<QPicture>())
{
    FTransparent = true;
}

// The copy gets the recorded content and size but no canvas; its own is made when Canvas() is
// first called. The source's recording is closed first, because a QPicture is complete only when
// its painter has ended, and detach gives the copy data of its own.
TMetafile::TMetafile(const TMetafile& other)
    : TGraphic(other)
    , FPicture(std::make_unique<QPicture>())
    , FWidth(other.FWidth)
    , FHeight(other.FHeight)
{
    other.EndRecording();
    *FPicture = *other.FPicture;
    FPicture->detach();
}

TMetafile::~TMetafile()
{
    // The canvas paints on *FPicture, so it goes before the picture does.
    FCanvas.reset();
}

void TMetafile::SetSize(int width, int height)
{
    // Raises before either field is written, so a refused size changes nothing. What is already
    // recorded is not rescaled; the new size only changes what Draw divides by.
    CheckPictureSize(width, height);
    FWidth = std::max(width, 0);
    FHeight = std::max(height, 0);
    Changed();
}

// The canvas is made on first use and kept. ReadData destroys it, so a reference taken earlier
// must not be used after a load.
TCanvas& TMetafile::Canvas()
{
    if (!FCanvas)
        FCanvas = std::make_unique<TCanvas>(FPicture.get());
    return *FCanvas;
}

// Const, with FCanvas mutable, because drawing, copying and saving a const picture must first
// close its recording. The canvas object stays; only its painter is released.
void TMetafile::EndRecording() const
{
    if (FCanvas)
        FCanvas->ReleaseHandle();
}

void TMetafile::Draw(TCanvas& canvas, const TRect& r) const
{
    EndRecording();
    if (Empty() || r.IsEmpty())
        return;
    QPainter* p = canvas.Handle();
    if (!p)
        return;
    p->save();
    // Translating before scaling keeps the corner at r.Left, r.Top unscaled. A 200 x 100 picture
    // in a 400 x 50 rectangle gets factors 2.0 and 0.5; without the casts the integer division
    // would make the second one 0.
    p->translate(r.Left, r.Top);
    p->scale(static_cast<double>(r.Width()) / FWidth, static_cast<double>(r.Height()) / FHeight);
    p->drawPicture(0, 0, *FPicture);
    p->restore();
    if (canvas.OnChange)
        canvas.OnChange();
}

QImage TMetafile::ToImage(TColor background) const
{
    EndRecording();
    if (Empty() || !PictureSizeAllowed(FWidth, FHeight))
        return QImage();
    QImage image(FWidth, FHeight, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.drawPicture(0, 0, *FPicture);
    p.end();
    return ImageOverColor(image, background);
}

bool TMetafile::ReadData(const QByteArray& data, QString& AError)
{
    // Every record is checked before the platform's player sees any: it trusts what it reads.
    QRect box;
    if (!data.startsWith("QPIC")) {
        AError = NotThisKindError();
        return false;
    }
    if (!CheckRecordedPicture(data, &box, &AError))
        return false;
    // The size runs from the origin, not from the box's corner, because the picture is played at
    // 0, 0: a box starting at 10 and 90 wide gives 100. A box wholly left of the origin gives 0,
    // and the 64-bit sum cannot overflow.
    const qint64 width = std::max<qint64>(0, qint64(box.left()) + box.width());
    const qint64 height = std::max<qint64>(0, qint64(box.top()) + box.height());
    if (!DecodedSizeAllowed(width, height, MaxDecodedImageBytes, &AError))
        return false;
    QPicture picture;
    picture.setData(data.constData(), static_cast<uint>(data.size()));
    // A canvas still recording into the old content must be gone before that content is replaced.
    FCanvas.reset();
    *FPicture = picture;
    FWidth = static_cast<int>(width);
    FHeight = static_cast<int>(height);
    Changed();
    return true;
}

QByteArray TMetafile::SaveToData() const
{
    EndRecording();
    return QByteArray(FPicture->data(), static_cast<qsizetype>(FPicture->size()));
}

// ---------------------------------------------------------------------------------------------
// Picture holder

std::unique_ptr<TGraphic> GraphicFromData(const QByteArray& data, QString* AError)
{
    QString error = QStringLiteral("The data is not a picture of a known format.");
    // Reads error when called, so it reports the general text above or whatever a loader has since
    // put in its place.
    const auto refused = [&]() -> std::unique_ptr<TGraphic> {
        if (AError)
            *AError = error;
        return nullptr;
    };
    if (data.isEmpty())
        return refused();
    // The first bytes decide: a PNG whose text chunk mentions "<svg" is still a PNG.
    QByteArray format = SniffPictureFormat(data);
    // Only bytes the sniffer does not know are offered to Qt's image readers.
    if (format.isEmpty()) {
        QBuffer buffer;
        buffer.setData(data);
        buffer.open(QIODevice::ReadOnly);
        format = QImageReader::imageFormat(&buffer).toLower();
    }
    std::unique_ptr<TGraphic> graphic;
    if (format == "svg" || format == "svgz")
        graphic = std::make_unique<TSvgImage>();
    else if (format == "bmp")
        graphic = std::make_unique<TBitmap>();
    else if (format == "jpeg" || format == "jpg")
        graphic = std::make_unique<TJPEGImage>();
    else if (format == "png")
        graphic = std::make_unique<TPngImage>();
    // A kind with a class of its own is settled here: if its loader refuses the data, the general
    // decoder below is not tried.
    if (graphic)
        return graphic->LoadFromData(data, &error) ? std::move(graphic) : refused();
    // A recorded picture is recognised but not accepted here; TMetafile loads it through its own
    // ReadData.
    if (format.isEmpty() || format == "vpic")
        return refused();
    // Any other raster format keeps its alpha as a PNG image does.
    const QImage image = DecodeImageLimited(data, format.constData(), MaxDecodedImageBytes, &error);
    if (image.isNull())
        return refused();
    auto png = std::make_unique<TPngImage>();
    png->SetImage(image);
    return png;
}

TPicture::TPicture() = default;

// The clone reports to this holder. The other holder's own OnChange is not taken over, so its
// listeners hear nothing of the copy.
TPicture::TPicture(const TPicture& other)
{
    if (other.FGraphic) {
        FGraphic = other.FGraphic->Clone();
        FGraphic->OnChange = [this] { Changed(); };
    }
}

TPicture& TPicture::operator=(const TPicture& other)
{
    Assign(other);
    return *this;
}

TPicture::~TPicture() = default;

void TPicture::SetGraphic(const TGraphic* graphic)
{
    // Setting the graphic already held does nothing and tells nobody. Null goes on, so emptying a
    // holder calls OnChange even if it was empty.
    if (graphic == FGraphic.get() && graphic)
        return;
    SetGraphic(graphic ? graphic->Clone() : std::unique_ptr<TGraphic>());
}

// The previous graphic is destroyed here, so pointers obtained from Graphic() end with it. The
// hook is set before Changed(), so listeners find the new graphic already connected.
void TPicture::SetGraphic(std::unique_ptr<TGraphic> graphic)
{
    FGraphic = std::move(graphic);
    if (FGraphic)
        FGraphic->OnChange = [this] { Changed(); };
    Changed();
}

void TPicture::Assign(const TPicture& source)
{
    if (&source == this)
        return;
    SetGraphic(source.FGraphic.get());
}

TBitmap& TPicture::Bitmap()
{
    if (auto* bitmap = dynamic_cast<TBitmap*>(FGraphic.get()))
        return *bitmap;
    // Reached for an empty holder too; the replacement calls OnChange, although the caller only
    // asked for the bitmap.
    SetGraphic(std::make_unique<TBitmap>());
    return static_cast<TBitmap&>(*FGraphic);
}

bool TPicture::LoadFromFile(const QString& path, QString* AError)
{
    QByteArray data;
    if (!ReadFileBytes(path, MaxPictureFileBytes, data, AError))
        return false;
    return LoadFromData(data, AError);
}

bool TPicture::LoadFromData(const QByteArray& data, QString* AError)
{
    // Loaded into a graphic of its own, so the held one is untouched, and OnChange silent, when
    // the data is refused.
    std::unique_ptr<TGraphic> graphic = GraphicFromData(data, AError);
    if (!graphic)
        return false;
    SetGraphic(std::move(graphic));
    return true;
}

bool TPicture::SaveToFile(const QString& path) const
{
    return FGraphic && FGraphic->SaveToFile(path);
}

void TPicture::Changed()
{
    if (OnChange)
        OnChange();
}

} // namespace vantrel

#include "platform/graphic.h"

#include "platform/canvas.h"

#include <QtCore/QBuffer>
#include <QtCore/QFile>
#include <QtGui/QImageReader>
#include <QtGui/QPainter>

namespace vantrel {

TGraphic::~TGraphic() = default;

void TGraphic::Changed()
{
    if (OnChange)
        OnChange();
}

void TGraphic::SetTransparent(bool value)
{
    if (FTransparent == value)
        return;
    FTransparent = value;
    Changed();
}

bool TGraphic::LoadFromFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    return LoadFromData(file.readAll());
}

bool TGraphic::SaveToFile(const QString& path) const
{
    const QByteArray data = SaveToData();
    QFile file(path);
    if (data.isEmpty() || !file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(data) == data.size();
}

QImage ImageOverColor(const QImage& image, TColor background)
{
    if (background == clNone || image.isNull())
        return image;
    QImage result(image.size(), QImage::Format_RGB32);
    result.fill(ToQColor(background));
    QPainter p(&result);
    p.drawImage(0, 0, image);
    p.end();
    return result;
}

// ---------------------------------------------------------------------------------------------

void TRasterImage::Draw(TCanvas& canvas, const TRect& r) const
{
    const QImage image = DrawnImage();
    if (image.isNull())
        return;
    canvas.DrawImage(r, image, TRect(0, 0, image.width(), image.height()));
}

QImage TRasterImage::ToImage(TColor background) const
{
    return ImageOverColor(DrawnImage(), background);
}

bool TRasterImage::LoadFromData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    // Asked before reading: after reading, some readers (PNG, JPEG) no longer report it.
    QByteArray read = reader.format().toLower();
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return false;
    SetImage(image);
    if (read == "jpg")
        read = "jpeg";
    if (read == FormatName().toLower().toLatin1())
        FSourceData = data;
    return true;
}

QByteArray TRasterImage::SaveToData() const
{
    if (!FSourceData.isEmpty())
        return FSourceData;
    if (FImage.isNull())
        return QByteArray();
    QByteArray data;
    QBuffer buffer(&data);
    buffer.open(QIODevice::WriteOnly);
    const QByteArray format = FormatName().toLatin1();
    return FImage.save(&buffer, format.constData()) ? data : QByteArray();
}

bool TRasterImage::LoadFromResource(TResourceKind kind, const QString& name)
{
    const QImage image = ResourceImage(kind, name);
    if (image.isNull())
        return false;
    SetImage(image);
    return true;
}

void TRasterImage::SetImage(const QImage& image)
{
    DropSourceData();
    FImage = image.convertToFormat(StorageFormat());
    Changed();
}

} // namespace vantrel

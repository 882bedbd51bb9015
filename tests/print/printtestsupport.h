#pragma once
// Helpers of the print tests: a print preview component stand-in that owns storage options in a
// temporary folder, and small pictures with fixed bytes.

#include "platform/picture.h"
#include "print/ganttprintpreview.h"

#include "common/testsupport.h"

#include <QtCore/QByteArray>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QString>
#include <QtCore/QTemporaryDir>

#include <memory>

namespace vantrel::test {

/// Owns storage options whose profile file and pictures live in a fresh temporary folder.
class FakePrintPreview : public TPrintPreviewOwner {
public:
    FakePrintPreview()
        : FStorage(std::make_unique<TPrintPreviewStorageOptions>(this))
    {
        FStorage->SetIniFileDataDir(FDir.path());
        FStorage->SetImageDataDir(FDir.filePath(QStringLiteral("images")));
        QDir().mkpath(FStorage->ImageDataDir());
    }
    TPrintPreviewStorageOptions* Storage() const override { return FStorage.get(); }
    QString Folder() const { return FDir.path(); }
    QString ImageFolder() const { return FStorage->ImageDataDir(); }
    QString ProfileFile() const { return FStorage->ProfileFileName(); }

private:
    QTemporaryDir FDir;
    std::unique_ptr<TPrintPreviewStorageOptions> FStorage;
};

/// A 1 x 1 24-bit bitmap file of the colour, byte for byte as written by hand.
inline QByteArray TinyBmp(unsigned char r, unsigned char g, unsigned char b)
{
    const unsigned char bytes[58] = {
        'B', 'M', 58, 0, 0, 0, 0, 0, 0, 0, 54, 0, 0, 0,          // file header: size 58, pixels at 54
        40, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 24, 0,        // info header: 1 x 1, one plane, 24 bits
        0, 0, 0, 0, 4, 0, 0, 0, 0x13, 0x0B, 0, 0, 0x13, 0x0B, 0, 0,
        0, 0, 0, 0, 0, 0, 0, 0,
        b, g, r, 0};                                             // one pixel, padded to four bytes
    return QByteArray(reinterpret_cast<const char*>(bytes), sizeof(bytes));
}

inline TPicture PictureOf(const QByteArray& bytes)
{
    TPicture picture;
    picture.LoadFromData(bytes);
    return picture;
}

} // namespace vantrel::test

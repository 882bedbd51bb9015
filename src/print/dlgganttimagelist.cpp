/*
 * Builds four image lists from embedded picture strips and hands out one shared holder of them.
 * The constructor cuts each strip through ListFromStrip, passing itself as the owner of the list.
 * ganttimagelist makes the shared holder on demand as a child of the application object.
 */
#include "print/dlgganttimagelist.h"

#include "platform/resources.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

namespace vantrel {

namespace {

/// A list of ASize squares cut from the named picture strip, at most ACount of them.
TImageList* ListFromStrip(QObject* AOwner, int ASize, const QString& AStripName, int ACount)
{
    auto* list = new TImageList(ASize, ASize, AOwner);
    const QImage strip = ResourceImage(rkPng, AStripName);
    // An unknown strip leaves the list without pictures, but the caller still gets a list. For
    // size 24 and 15 pictures the part cut out is 360 by 24 pixels.
    if (!strip.isNull())
        list->AddImage(strip.copy(0, 0, ASize * ACount, ASize));
    return list;
}

} // namespace

Tganttimagelist::Tganttimagelist(QObject* AOwner) : QObject(AOwner)
{
    setObjectName(QStringLiteral("ganttimagelist"));
    MenuImages = ListFromStrip(this, 24, QStringLiteral("PPVMENUIMAGES"), MenuImagesCount);
    MenuImages->setObjectName(QStringLiteral("MenuImages"));
    MenuImagesDisabled = ListFromStrip(this, 24, QStringLiteral("PPVMENUIMAGESDISABLED"), MenuImagesDisabledCount);
    MenuImagesDisabled->setObjectName(QStringLiteral("MenuImagesDisabled"));
    MenuImagesSmall = ListFromStrip(this, 16, QStringLiteral("PPVMENUIMAGESSMALL"), MenuImagesSmallCount);
    MenuImagesSmall->setObjectName(QStringLiteral("MenuImagesSmall"));
    AutoTextImages = ListFromStrip(this, 16, QStringLiteral("PPVAUTOTEXTIMAGES"), AutoTextImagesCount);
    AutoTextImages->setObjectName(QStringLiteral("AutoTextImages"));
}

Tganttimagelist::~Tganttimagelist() = default;

Tganttimagelist* ganttimagelist()
{
    // The pointer turns null when the application object deletes its child, so a later call makes
    // a new holder instead of returning a dangling one.
    static QPointer<Tganttimagelist> shared;
    if (!shared && QCoreApplication::instance())
        shared = new Tganttimagelist(QCoreApplication::instance());
    return shared.data();
}

} // namespace vantrel

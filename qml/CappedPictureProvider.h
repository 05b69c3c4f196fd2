#pragma once

#include <QQuickImageProvider>

namespace Tavrin::Qml {

// Pictures named by a URL, for QML images that show files the user picked:
// "image://cappedpicture/<percent-encoded URL>". Only file: and qrc: URLs are
// read: a file only where it is a regular one, one of the program's kept
// pictures only through its keeper's folder (KeptFolders.h), both without
// blocking. The header is read first and a picture of more than maxSide
// pixels on a side is refused undecoded. A picture is decoded upright
// (turned as its orientation says) at the requested size (covering it,
// aspect kept, within maxSide on a side); an unreadable one gives no image
// and a warning.
class CappedPictureProvider : public QQuickImageProvider
{
public:
    static constexpr const char *providerId = "cappedpicture";
    static constexpr int maxSide = 4096;

    CappedPictureProvider();

    QImage requestImage(const QString &id, QSize *size, const QSize &requestedSize) override;
};

} // namespace Tavrin::Qml

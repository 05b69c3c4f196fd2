#pragma once

#include <QList>
#include <QRectF>
#include <QSize>
#include <QString>

namespace TestBench {

// One file of the style's built-in assets, as the catalogue lists it.
struct CatalogueEntry
{
    enum class Kind { Svg, Font, IconFile, Picture };

    Kind kind = Kind::Svg;
    // Below ":/qt/qml/Nv/Style/assets/".
    QString path;
    // SVG: the root's width and height attributes as written (empty where
    // it has none) and its view box (null where it has none).
    QString width;
    QString height;
    QRectF viewBox;
    // SVG icons: the size the icon sheet draws it at. Pictures: their size.
    QSize size;

    // For icons under "icons/": the folder below it and the file name.
    QString folder() const;
    QString name() const;
};

// The 332 files, icons by folder in the catalogue's order.
const QList<CatalogueEntry> &assetCatalogue();

// The SVG icons under "icons/", in the same order.
QList<CatalogueEntry> catalogueIcons();

} // namespace TestBench

#pragma once

#include "porvane_client_core_export.h"

#include "maps/MapColors.h"

#include <QColor>
#include <QImage>
#include <QPixmap>
#include <QSize>
#include <QString>

namespace sarvik::client {

// The pictures map objects draw, shared between objects: a resource is loaded
// once, a mask is tinted once per colour and a pixmap scaled once per size, so
// a repaint after a status change only swaps pixmaps. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT MapPictureCache
{
public:
    MapPictureCache() = delete;

    static QImage image(const QString& resource);
    static QPixmap pixmap(const QString& resource);
    // Every pixel of the mask in mapIconKeyColor (any alpha) becomes the
    // colour, opaque; other pixels are kept.
    static QPixmap tinted(const QImage& mask, const QColor& colour);
    // Fast (not smooth) scaling into the size, keeping the aspect ratio.
    static QPixmap scaled(const QPixmap& source, const QSize& size);
    static void clear();

    static QImage recolor(const QImage& mask, const QColor& colour);
};

} // namespace sarvik::client

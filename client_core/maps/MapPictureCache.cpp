/*
 * Serves pictures from four stores held in one function-local object: images and pixmaps by
 * resource name, kept until clear(), and tinted and scaled pixmaps, evicted by byte cost. pixmap()
 * builds on image() and tinted() on recolor(); a miss fills the store, a hit hands out an
 * implicitly shared copy. The first access also registers clear() to run while the application
 * object is being destroyed.
 */
#include "maps/MapPictureCache.h"

#include <QCache>
#include <QHash>

#include <QCoreApplication>

namespace sarvik::client {

namespace {

struct Key
{
    qint64 source;
    QRgb colour;
    int width;
    int height;

    bool operator==(const Key& other) const
    {
        return source == other.source && colour == other.colour && width == other.width && height == other.height;
    }
};

uint qHash(const Key& key, uint seed = 0)
{
    return ::qHash(key.source, seed) ^ ::qHash(key.colour, seed) ^ ::qHash((key.width << 16) ^ key.height, seed);
}

// Bounded by bytes; a map rarely needs more than a few dozen entries.
constexpr int CacheBytes = 64 * 1024 * 1024;

struct Caches
{
    QHash<QString, QImage> images;
    QHash<QString, QPixmap> pixmaps;
    QCache<Key, QPixmap> tinted{CacheBytes};
    QCache<Key, QPixmap> scaled{CacheBytes};
};

// Emptied while the application still exists: pixmaps must not outlive it.
Caches& caches()
{
    static Caches instance;
    static const bool hooked = (qAddPostRoutine(MapPictureCache::clear), true);
    Q_UNUSED(hooked)
    return instance;
}

int costOf(const QPixmap& pixmap)
{
    // Four bytes a pixel, at least 1: a 200 × 100 pixmap costs 80,000 of the 67,108,864 allowed.
    return qMax(1, pixmap.width() * pixmap.height() * 4);
}

} // namespace

QImage MapPictureCache::image(const QString& resource)
{
    auto& images = caches().images;
    auto found = images.constFind(resource);
    // A resource that cannot be loaded is kept as a null image, so it is not tried again until
    // clear().
    if (found == images.constEnd())
        found = images.insert(resource, QImage(resource));
    return *found;
}

QPixmap MapPictureCache::pixmap(const QString& resource)
{
    auto& pixmaps = caches().pixmaps;
    auto found = pixmaps.constFind(resource);
    if (found == pixmaps.constEnd())
        found = pixmaps.insert(resource, QPixmap::fromImage(image(resource)));
    return *found;
}

QImage MapPictureCache::recolor(const QImage& mask, const QColor& colour)
{
    // Unpremultiplied, so that a white pixel reads white whatever its alpha.
    QImage copy = mask.convertToFormat(QImage::Format_ARGB32);
    // Only the key colour's pixels change, whatever their alpha.
    const QRgb key = mapIconKeyColor.rgb() & RGB_MASK;
    const QRgb tint = qRgb(colour.red(), colour.green(), colour.blue());
    for (int row = 0; row < copy.height(); ++row) {
        auto* line = reinterpret_cast<QRgb*>(copy.scanLine(row));
        for (int column = 0; column < copy.width(); ++column) {
            if ((line[column] & RGB_MASK) == key)
                line[column] = tint;
        }
    }
    return copy;
}

QPixmap MapPictureCache::tinted(const QImage& mask, const QColor& colour)
{
    if (mask.isNull())
        return {};
    // Copies of one image share its cache key, so objects holding the same mask meet in one entry.
    const Key key{mask.cacheKey(), colour.rgb(), 0, 0};
    auto& cache = caches().tinted;
    if (const QPixmap* found = cache.object(key))
        return *found;
    const QPixmap result = QPixmap::fromImage(recolor(mask, colour));
    // The cache owns the new pixmap and deletes it at once if it costs more than the whole limit,
    // hence the separate result to return.
    cache.insert(key, new QPixmap(result), costOf(result));
    return result;
}

QPixmap MapPictureCache::scaled(const QPixmap& source, const QSize& size)
{
    if (source.isNull() || size.isEmpty())
        return {};
    if (source.size() == size)
        return source;
    const Key key{source.cacheKey(), 0, size.width(), size.height()};
    auto& cache = caches().scaled;
    if (const QPixmap* found = cache.object(key))
        return *found;
    // The result can be smaller than asked: 100 × 50 into 40 × 40 gives 40 × 20, stored under 40 ×
    // 40.
    const QPixmap result = source.scaled(size, Qt::KeepAspectRatio, Qt::FastTransformation);
    cache.insert(key, new QPixmap(result), costOf(result));
    return result;
}

void MapPictureCache::clear()
{
    auto& all = caches();
    all.images.clear();
    all.pixmaps.clear();
    all.tinted.clear();
    all.scaled.clear();
}

} // namespace sarvik::client

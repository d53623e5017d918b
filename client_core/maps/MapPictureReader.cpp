/*
 * Decodes a map picture from a path, a byte array or an open device; the first two wrap their
 * source in a device, and read() checks the byte count, then the announced size, and decodes last.
 */
#include "maps/MapPictureReader.h"

#include <QBuffer>
#include <QByteArray>
#include <QFile>
#include <QImageReader>

namespace sarvik::client {

bool MapPictureReader::isAcceptable(qint64 fileBytes, const QSize& size)
{
    if (fileBytes < 0 || fileBytes > maxFileBytes || !size.isValid() || size.isEmpty())
        return false;
    // Widened before multiplying: 50,000 × 50,000 is 2,500,000,000, more than an int holds.
    return qint64(size.width()) * qint64(size.height()) <= maxPixels;
}

MapPictureReader::Result MapPictureReader::readFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {QImage(), Error::Unreadable};
    return read(&file);
}

MapPictureReader::Result MapPictureReader::readData(const QByteArray& data)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    return read(&buffer);
}

MapPictureReader::Result MapPictureReader::read(QIODevice* device)
{
    if (!device || !device->isReadable())
        return {QImage(), Error::Unreadable};
    // A sequential device cannot tell its length; its -1 passes the limit here and ends as
    // Unreadable below.
    const qint64 bytes = device->isSequential() ? -1 : device->size() - device->pos();
    if (bytes > maxFileBytes)
        return {QImage(), Error::TooLarge};
    QImageReader reader(device);
    // The header alone gives the size; a format that cannot tell it is not
    // decoded blind.
    const QSize size = reader.size();
    if (!size.isValid() || size.isEmpty() || bytes < 0)
        return {QImage(), Error::Unreadable};
    if (!isAcceptable(bytes, size))
        return {QImage(), Error::TooLarge};
    QImage image = reader.read();
    if (image.isNull())
        return {QImage(), Error::Unreadable};
    return {image, Error::None};
}

} // namespace sarvik::client

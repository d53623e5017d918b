#pragma once

#include "porvane_client_core_export.h"

#include <QImage>
#include <QSize>
#include <QString>

class QByteArray;
class QIODevice;

namespace sarvik::client {

// Reads a floor-map picture, refusing one whose file is over 50 MB or whose
// header announces over 100 megapixels before any pixel is decoded, so a
// hostile file cannot exhaust the memory.
class PORVANE_CLIENT_CORE_EXPORT MapPictureReader
{
public:
    enum class Error { None, Unreadable, TooLarge };

    struct Result
    {
        QImage image;
        Error error = Error::None;

        bool isOk() const { return error == Error::None; }
    };

    static constexpr qint64 maxFileBytes = 50LL * 1024 * 1024;
    static constexpr qint64 maxPixels = 100LL * 1000 * 1000;

    MapPictureReader() = delete;

    // Whether a picture of that file size and pixel size may be decoded.
    static bool isAcceptable(qint64 fileBytes, const QSize& size);

    static Result readFile(const QString& path);
    static Result readData(const QByteArray& data);
    // The device is read from its current position; it must be open.
    static Result read(QIODevice* device);
};

} // namespace sarvik::client

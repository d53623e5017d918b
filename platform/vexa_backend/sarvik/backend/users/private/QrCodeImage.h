#pragma once

#include <QByteArray>
#include <QString>

namespace sarvik::backend {

// A QR code of a text as a PNG picture (libqrencode), black modules on white
// with the standard four-module quiet zone, each module ModulePixels wide.
class QrCodeImage
{
public:
    static constexpr int ModulePixels = 8;
    static constexpr int QuietModules = 4;

    // Empty when the text cannot be encoded (too long for any QR version).
    static QByteArray png(const QString& text);
};

} // namespace sarvik::backend

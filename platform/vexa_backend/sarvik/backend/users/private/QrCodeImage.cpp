/*
 * Encodes a text as a QR symbol and paints its dark modules, enlarged, onto a white greyscale
 * image that is returned as PNG bytes.
 */
#include "sarvik/backend/users/private/QrCodeImage.h"

#include <QBuffer>
#include <QImage>

#include <algorithm>

#include <qrencode.h>

#include <memory>

namespace sarvik::backend {

QByteArray QrCodeImage::png(const QString& text)
{
    const QByteArray utf8 = text.toUtf8();
    // Version 0 lets the library pick the smallest symbol that fits; the unique_ptr frees it on
    // each return path.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> code(
        QRcode_encodeString(utf8.constData(), 0, QR_ECLEVEL_M, QR_MODE_8, 1), &QRcode_free);
    if (!code)
        return {};
    // The quiet zone counts on both sides: a symbol 21 modules wide gives 21 + 8 = 29 modules, or
    // 232 pixels.
    const int modules = code->width + 2 * QuietModules;
    QImage image(modules * ModulePixels, modules * ModulePixels, QImage::Format_Grayscale8);
    image.fill(Qt::white);
    for (int y = 0; y < code->width; ++y) {
        for (int x = 0; x < code->width; ++x) {
            // The lowest bit of a module's byte says whether it is dark.
            if (!(code->data[y * code->width + x] & 1))
                continue;
            for (int dy = 0; dy < ModulePixels; ++dy) {
                // Module 0 starts at pixel 32, behind the quiet zone, and fills pixels 32 to 39.
                uchar* line = image.scanLine((y + QuietModules) * ModulePixels + dy);
                std::fill_n(line + (x + QuietModules) * ModulePixels, ModulePixels, uchar(0));
            }
        }
    }
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    return image.save(&buffer, "PNG") ? bytes : QByteArray();
}

} // namespace sarvik::backend

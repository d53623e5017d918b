/*
 * Serves one archive entry as a sequential read-only device. The constructor chooses the path:
 * with an Inflater, readData() runs zlib straight from the archive's bytes into the caller's
 * buffer; without one it copies them. _ended is set with the last bytes, and later reads give 0.
 */
#include "sarvik/backend/store/files/ZipEntryDevice.h"

#include <zlib.h>

#include <cstring>
#include <limits>

namespace sarvik::backend {

struct ZipEntryDevice::Inflater
{
    z_stream stream{};
    bool ready = false;

    // inflateEnd may only follow a successful inflateInit2, which ready records.
    ~Inflater()
    {
        if (ready)
            inflateEnd(&stream);
    }
};

ZipEntryDevice::ZipEntryDevice(const QByteArray& archive, qint64 offset, qint64 packedSize, bool deflated)
    : _archive(archive), _offset(offset), _left(packedSize)
{
    Q_ASSERT(offset >= 0 && packedSize >= 0 && offset <= archive.size() - packedSize);
    if (deflated) {
        _inflater = std::make_unique<Inflater>();
        z_stream& stream = _inflater->stream;
        // The stream points into _archive, a member that keeps the bytes alive as long as the
        // device.
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(_archive.constData() + offset));
        stream.avail_in = uInt(packedSize);
        // Negative window bits mean raw deflate data without a zlib header, as zip entries hold
        // it. A size beyond uInt would be truncated in avail_in, so ready stays false and the
        // first read returns -1.
        _inflater->ready = packedSize <= std::numeric_limits<uInt>::max() && inflateInit2(&stream, -MAX_WBITS) == Z_OK;
    } else {
        _ended = packedSize == 0;
    }
    open(QIODevice::ReadOnly | QIODevice::Unbuffered);
}

ZipEntryDevice::~ZipEntryDevice() = default;

qint64 ZipEntryDevice::readData(char* data, qint64 maxSize)
{
    if (_ended || maxSize <= 0)
        return 0;
    if (!_inflater) {
        const qint64 count = qMin(maxSize, _left);
        std::memcpy(data, _archive.constData() + _offset, size_t(count));
        _offset += count;
        _left -= count;
        _ended = _left == 0;
        return count;
    }
    if (_inflater->ready) {
        z_stream& stream = _inflater->stream;
        const uInt room = uInt(qMin<qint64>(maxSize, std::numeric_limits<uInt>::max()));
        stream.next_out = reinterpret_cast<Bytef*>(data);
        stream.avail_out = room;
        // Z_OK may only have read a block header; a read that gives nothing
        // would look like the end of the entry.
        for (;;) {
            const int status = inflate(&stream, Z_NO_FLUSH);
            const qint64 produced = qint64(room - stream.avail_out);
            if (status == Z_STREAM_END)
                _ended = true;
            if (status == Z_STREAM_END || (status == Z_OK && produced > 0))
                return produced;
            if (status != Z_OK)
                break; // cut short (Z_BUF_ERROR) or corrupt
        }
    }
    setErrorString(QStringLiteral("The packed data of the archive entry is damaged."));
    return -1;
}

} // namespace sarvik::backend

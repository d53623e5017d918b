/*
 * Builds a zip archive front to back without ever seeking in the device. Each added file is
 * compressed in memory, then written as a header followed by its body, and an entry is remembered
 * for it. Finishing turns those entries into the directory, so it must come once, after the last
 * file. A running byte count supplies the offsets, and the first failed write turns all later ones
 * into no-ops.
 */
#include "sarvik/common/ZipArchive.h"

#include <QBuffer>
#include <QIODevice>
#include <QtEndian>

#include <zlib.h>

namespace sarvik::common {

namespace {

constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;
// Version 2.0 and the UTF-8 name flag.
constexpr quint16 Version = 20;
constexpr quint16 Utf8Names = 0x0800;
// 1 January 1980, the earliest time a zip entry can carry.
constexpr quint16 DosDate = (0 << 9) | (1 << 5) | 1;

class Bytes
{
public:
    // Zip fields are little-endian on every platform. Returning the object lets a record be
    // chained in its field order.
    Bytes& u16(quint16 value)
    {
        char raw[2];
        qToLittleEndian(value, raw);
        data.append(raw, 2);
        return *this;
    }
    Bytes& u32(quint32 value)
    {
        char raw[4];
        qToLittleEndian(value, raw);
        data.append(raw, 4);
        return *this;
    }
    Bytes& raw(const QByteArray& bytes)
    {
        data.append(bytes);
        return *this;
    }
    QByteArray data;
};

// Raw deflate, as zip entries hold it; empty when it does not pay.
QByteArray deflated(const QByteArray& data)
{
    z_stream stream{};
    // Negative window bits make zlib leave out its own header and checksum, which a zip entry must
    // not contain.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    // deflateBound gives the worst-case size, so the single deflate call below can finish without
    // a loop.
    QByteArray out(int(deflateBound(&stream, uLong(data.size()))), Qt::Uninitialized);
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(data.constData()));
    stream.avail_in = uInt(data.size());
    stream.next_out = reinterpret_cast<Bytef*>(out.data());
    stream.avail_out = uInt(out.size());
    const int result = deflate(&stream, Z_FINISH);
    out.resize(int(stream.total_out));
    deflateEnd(&stream);
    // The empty result tells addFile to store the data as it is. Empty input ends here too, since
    // its deflate stream is longer than 0 bytes.
    if (result != Z_STREAM_END || out.size() >= data.size())
        return {};
    return out;
}

} // namespace

ZipArchive::ZipArchive(QIODevice& device) : _device(device) {}

void ZipArchive::addFile(const QString& name, const QByteArray& data)
{
    if (_failed)
        return;
    Entry entry;
    entry.name = name.toUtf8();
    entry.size = quint32(data.size());
    entry.crc =
        quint32(crc32(crc32(0, nullptr, 0), reinterpret_cast<const Bytef*>(data.constData()), uInt(data.size())));
    // Taken before the header is written: the directory must point at the header, not at the body.
    // It counts from the archive's first byte, not the device's.
    entry.offset = quint32(_written);
    const QByteArray packed = deflated(data);
    entry.method = packed.isEmpty() ? Stored : Deflated;
    const QByteArray& body = packed.isEmpty() ? data : packed;
    entry.compressedSize = quint32(body.size());
    Bytes header;
    // The checksum and both sizes precede the body, so the whole entry has to be compressed before
    // anything is written.
    header.u32(0x04034b50).u16(Version).u16(Utf8Names).u16(entry.method).u16(0).u16(DosDate);
    header.u32(entry.crc).u32(entry.compressedSize).u32(entry.size);
    header.u16(quint16(entry.name.size())).u16(0).raw(entry.name);
    write(header.data);
    write(body);
    _entries.append(entry);
}

bool ZipArchive::finish()
{
    // Must be read before the directory is written, as that write moves the count on.
    const auto directoryOffset = quint32(_written);
    Bytes directory;
    for (const Entry& entry : _entries) {
        directory.u32(0x02014b50).u16(Version).u16(Version).u16(Utf8Names).u16(entry.method).u16(0).u16(DosDate);
        directory.u32(entry.crc).u32(entry.compressedSize).u32(entry.size);
        directory.u16(quint16(entry.name.size())).u16(0).u16(0).u16(0).u16(0).u32(0).u32(entry.offset);
        directory.raw(entry.name);
    }
    const auto directorySize = quint32(directory.data.size());
    directory.u32(0x06054b50).u16(0).u16(0).u16(quint16(_entries.size())).u16(quint16(_entries.size()));
    directory.u32(directorySize).u32(directoryOffset).u16(0);
    write(directory.data);
    return !_failed;
}

QByteArray ZipArchive::of(const QList<QPair<QString, QByteArray>>& files)
{
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    ZipArchive archive(buffer);
    for (const auto& [name, data] : files)
        archive.addFile(name, data);
    archive.finish();
    return bytes;
}

void ZipArchive::write(const QByteArray& bytes)
{
    if (_failed)
        return;
    // A short write counts as a failure, because every later offset would be wrong.
    if (_device.write(bytes) != bytes.size())
        _failed = true;
    _written += bytes.size();
}

} // namespace sarvik::common

/*
 * Reads the directory at the end of an in-memory zip archive and turns its records into Entry
 * values, throwing at the first one that breaks a rule. entries() finds the end record, then takes
 * each directory record through readRecord, checkName, the link and duplicate tests and
 * checkedEntry, which follows it to its local header and measures the unpacked size through
 * ZipEntryDevice. check() makes the same pass and keeps just the names. Bytes reads fields without
 * testing their place, so a range has to be proved before it is read.
 */
#include "sarvik/backend/store/files/ZipEntryChecker.h"

#include "sarvik/backend/store/files/ZipEntryDevice.h"
#include "sarvik/common/APIException.h"

#include <QSet>
#include <QtEndian>

#include <array>

namespace sarvik::backend {

using common::APIException;

namespace {

constexpr quint32 EndSignature = 0x06054b50;
constexpr quint32 CentralSignature = 0x02014b50;
constexpr quint32 LocalSignature = 0x04034b50;
constexpr int EndSize = 22;
constexpr int CentralSize = 46;
constexpr int LocalSize = 30;
constexpr quint16 Stored = 0;
constexpr quint16 Deflated = 8;
constexpr quint16 EncryptedFlag = 0x0001;
constexpr quint8 UnixHost = 3;
constexpr quint32 FileTypeMask = 0170000;
constexpr quint32 SymbolicLink = 0120000;

[[noreturn]] void refuseArchive(const QString& reason)
{
    throw APIException(APIException::InvalidData, reason);
}

// Little-endian fields at offsets that are checked against the archive's end.
class Bytes
{
public:
    explicit Bytes(const QByteArray& data) : _data(data) {}

    qint64 size() const { return _data.size(); }
    // Subtracting count from the size, not adding it to at, keeps the test free of overflow. With
    // 100 bytes and a count of 30, offset 70 passes and 71 is refused; a count above the size
    // makes the right side negative, so no offset passes.
    void need(qint64 at, qint64 count, const QString& what) const
    {
        if (at < 0 || count < 0 || at > size() - count)
            refuseArchive(QStringLiteral("The archive is cut short in %1.").arg(what));
    }
    // No bounds test here or in u32() and at(): call need() for the range first.
    quint16 u16(qint64 at) const { return qFromLittleEndian<quint16>(_data.constData() + at); }
    quint32 u32(qint64 at) const { return qFromLittleEndian<quint32>(_data.constData() + at); }
    const char* at(qint64 offset) const { return _data.constData() + offset; }

private:
    // A reference, so the archive must outlive this object.
    const QByteArray& _data;
};

// An entry as the archive's directory describes it.
struct Record
{
    QString name;
    quint16 flags = 0;
    quint16 method = 0;
    quint32 packedSize = 0;
    // What the directory claims; checkedEntry compares it with the measured size.
    quint32 declaredSize = 0;
    quint32 localOffset = 0;
    bool link = false;
};

// A zip comment of up to 65535 bytes may follow the 22-byte end record, so the search runs
// backwards from the last place the record fits. In a file of 100000 bytes it tries offsets 99978
// down to 34443.
qint64 findEnd(const Bytes& bytes)
{
    const qint64 lowest = qMax<qint64>(0, bytes.size() - EndSize - 0xFFFF);
    for (qint64 at = bytes.size() - EndSize; at >= lowest; --at) {
        if (bytes.u32(at) == EndSignature)
            return at;
    }
    refuseArchive(QStringLiteral("The file is not a zip archive."));
}

// Names that could point anywhere but inside the archive's own folder.
void checkName(const QString& name)
{
    const auto bad = [&name](const QString& why) {
        refuseArchive(QStringLiteral("The archive entry \"%1\" %2.").arg(name, why));
    };
    if (name.isEmpty())
        bad(QStringLiteral("has no name"));
    if (name.contains(QChar(0)) || name.contains(QLatin1Char('\\')))
        bad(QStringLiteral("holds a character not allowed in entry names"));
    // A colon as second character marks a drive name such as "C:/x", but refuses "a:b" as well.
    if (name.startsWith(QLatin1Char('/')) || (name.size() > 1 && name.at(1) == QLatin1Char(':')))
        bad(QStringLiteral("is an absolute path"));
    // A folder "a/b/" splits into "a", "b" and an empty part, which is dropped so that the folder
    // passes. In "a//b" the empty part is in the middle, stays, and is refused.
    QStringList parts = name.split(QLatin1Char('/'));
    if (name.endsWith(QLatin1Char('/')))
        parts.removeLast();
    for (const QString& part : parts) {
        if (part.isEmpty() || part == QLatin1String(".") || part == QLatin1String(".."))
            bad(QStringLiteral("leaves the archive's folder"));
    }
}

// Reads the record at the cursor and moves the cursor to the next one. The fixed 46 bytes are
// proved present first because they hold the lengths of the variable rest: with a 9-byte name, 4
// extra bytes and no comment, the cursor moves 46 + 9 + 4 = 59 bytes.
Record readRecord(const Bytes& bytes, qint64& at)
{
    bytes.need(at, CentralSize, QStringLiteral("its directory"));
    if (bytes.u32(at) != CentralSignature)
        refuseArchive(QStringLiteral("The archive's directory is damaged."));
    Record entry;
    const quint8 host = quint8(*bytes.at(at + 5));
    entry.flags = bytes.u16(at + 8);
    entry.method = bytes.u16(at + 10);
    entry.packedSize = bytes.u32(at + 20);
    entry.declaredSize = bytes.u32(at + 24);
    const quint16 nameLength = bytes.u16(at + 28);
    const qint64 skipped = qint64(bytes.u16(at + 30)) + bytes.u16(at + 32);
    const quint32 attributes = bytes.u32(at + 38);
    entry.localOffset = bytes.u32(at + 42);
    bytes.need(at + CentralSize, nameLength + skipped, QStringLiteral("its directory"));
    entry.name = QString::fromUtf8(bytes.at(at + CentralSize), nameLength);
    // Only a Unix host keeps the file mode in the upper 16 bits of the attributes. For example
    // 0xA1FF0000 shifts to octal 0120777, and the mask leaves 0120000, a link.
    entry.link = host == UnixHost && ((attributes >> 16) & FileTypeMask) == SymbolicLink;
    at += CentralSize + nameLength + skipped;
    return entry;
}

// The local header has its own name and extra lengths, which may differ from the directory's, so
// the data's start is computed from those. A header at 100 with a 5-byte name and no extra field
// puts the data at 100 + 30 + 5 = 135.
qint64 dataOffset(const Bytes& bytes, const Record& entry)
{
    const QString where = QStringLiteral("the entry \"%1\"").arg(entry.name);
    bytes.need(entry.localOffset, LocalSize, where);
    if (bytes.u32(entry.localOffset) != LocalSignature)
        refuseArchive(QStringLiteral("The archive entry \"%1\" is damaged.").arg(entry.name));
    const qint64 data =
        qint64(entry.localOffset) + LocalSize + bytes.u16(entry.localOffset + 26) + bytes.u16(entry.localOffset + 28);
    bytes.need(data, entry.packedSize, where);
    return data;
}

// Inflates into a scratch buffer, counting; stops as soon as the limit is passed.
qint64 inflatedSize(const QByteArray& archive, const Record& entry, qint64 data, qint64 limit)
{
    ZipEntryDevice device(archive, data, entry.packedSize, true);
    std::array<char, 64 * 1024> scratch;
    qint64 total = 0;
    qint64 read = 0;
    // The limit is tested before each read, so at most one buffer of 65536 bytes is counted past
    // it. read is then still positive, so the entry isn't called damaged here; the caller refuses
    // it for its size.
    while (total <= limit && (read = device.read(scratch.data(), qint64(scratch.size()))) > 0)
        total += read;
    if (read < 0) // cut short or corrupt
        refuseArchive(QStringLiteral("The archive entry \"%1\" is damaged.").arg(entry.name));
    return total;
}

ZipEntryChecker::Entry checkedEntry(const QByteArray& archive, const Record& record, qint64 limit)
{
    if (record.flags & EncryptedFlag)
        refuseArchive(QStringLiteral("The archive entry \"%1\" is encrypted.").arg(record.name));
    if (record.method != Stored && record.method != Deflated)
        refuseArchive(QStringLiteral("The archive entry \"%1\" is packed in an unknown way.").arg(record.name));
    // A stored entry's size is its packed size; for a deflated one this is a placeholder until it
    // is measured below.
    ZipEntryChecker::Entry entry{record.name, record.method == Deflated, dataOffset(Bytes(archive), record),
                                 record.packedSize, record.packedSize};
    if (entry.deflated)
        entry.size = inflatedSize(archive, record, entry.dataOffset, limit);
    // Must come before the comparison with the declared size, since a count stopped at the limit
    // is not the entry's full size.
    if (entry.size > limit)
        refuseArchive(QStringLiteral("The archive entry \"%1\" is larger than %2 bytes.").arg(record.name).arg(limit));
    if (entry.size != qint64(record.declaredSize))
        refuseArchive(QStringLiteral("The archive entry \"%1\" is not the size it declares.").arg(record.name));
    return entry;
}

} // namespace

QList<ZipEntryChecker::Entry> ZipEntryChecker::entries(const QByteArray& archive, const Limits& limits)
{
    const Bytes bytes(archive);
    if (bytes.size() < EndSize)
        refuseArchive(QStringLiteral("The file is not a zip archive."));
    const qint64 end = findEnd(bytes);
    const quint16 count = bytes.u16(end + 10);
    const quint32 directorySize = bytes.u32(end + 12);
    const quint32 directory = bytes.u32(end + 16);
    // A single-file archive has disk number 0 in both fields and the same entry count for this
    // disk as for the whole.
    if (bytes.u16(end + 4) != 0 || bytes.u16(end + 6) != 0 || bytes.u16(end + 8) != count)
        refuseArchive(QStringLiteral("Archives spread over several files are not supported."));
    // All bits set is how the format says that the real value is in a 64-bit record. An archive
    // with exactly 65535 entries is therefore refused too.
    if (count == 0xFFFF || directory == 0xFFFFFFFF || directorySize == 0xFFFFFFFF)
        refuseArchive(QStringLiteral("Archives in the 64-bit zip format are not supported."));
    if (count > limits.entries)
        refuseArchive(QStringLiteral("The archive holds more than %1 entries.").arg(limits.entries));
    // The directory has to end at or before the end record. The sum is made in 64 bits because 32
    // would wrap: 0xFFFFFFF0 + 0x20 would come out as 0x10.
    if (qint64(directory) + directorySize > end)
        refuseArchive(QStringLiteral("The archive's directory is damaged."));

    QList<Entry> found;
    QSet<QString> seen;
    qint64 total = 0;
    qint64 at = directory;
    for (int i = 0; i < count; ++i) {
        const Record record = readRecord(bytes, at);
        checkName(record.name);
        if (record.link)
            refuseArchive(QStringLiteral("The archive entry \"%1\" is a link.").arg(record.name));
        if (seen.contains(record.name))
            refuseArchive(QStringLiteral("The archive holds the entry \"%1\" twice.").arg(record.name));
        seen.insert(record.name);
        found << checkedEntry(archive, record, limits.entryBytes);
        total += found.last().size;
        // Tested after each entry, so inflating stops at the first one that passes the total. With
        // the default limits four entries of 64 MiB make exactly 256 MiB and pass; one more byte
        // is refused.
        if (total > limits.totalBytes)
            refuseArchive(QStringLiteral("The archive unpacks to more than %1 bytes.").arg(limits.totalBytes));
    }
    return found;
}

// Costs as much as entries(), as each deflated entry is inflated here too.
QStringList ZipEntryChecker::check(const QByteArray& archive, const Limits& limits)
{
    QStringList names;
    for (const Entry& entry : entries(archive, limits))
        names << entry.name;
    return names;
}

} // namespace sarvik::backend

/*
 * Turns field values into what the database columns hold and back again, driven by a value kind
 * derived from the descriptor's type text. kindOf and complexTypeOf read that text; canStore tests
 * a value, toStorage writes it and fromStorage reads it. The last two mirror each other kind by
 * kind, so a changed stored form has to change in both, and rows already written keep the old one.
 * Complex values take a detour through JSON text. Nothing here keeps state between calls apart
 * from constant lookup tables.
 */
#include "sarvik/backend/store/sql/SqlValueCodec.h"

#include "sarvik/backend/store/BackendCoreLogging.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/ObservableComplexType.h"

#include <QDateTime>
#include <QHash>
#include <QLoggingCategory>
#include <QUuid>

#include <exception>

namespace sarvik::backend {

namespace {
const QString enumPrefix = QStringLiteral("enum:");
const QString complexPrefix = QStringLiteral("complex:");

QVariant complexToStorage(const QVariant& value)
{
    // A variant without a complex object gives null here, which canStore reads as a refusal and
    // toStorage passes on as NULL.
    const auto complex = db::EntityFieldStore::complexOf(value);
    return complex ? QVariant(QString::fromUtf8(db::EntityJson::complexToJson(*complex))) : QVariant();
}

QVariant complexFromStorage(const QString& complexType, const QVariant& stored)
{
    // The JSON parser may throw on damaged text; the exception ends here, so the field comes back
    // null and the row's other fields still load.
    try {
        const auto value = db::EntityJson::complexFromJson(complexType, stored.toString().toUtf8());
        return value ? QVariant::fromValue(value) : QVariant();
    } catch (const std::exception&) {
        // One unreadable value must not make the whole row unreadable.
        qCWarning(lcVexaBackendCore) << "Stored value of complex type" << complexType << "cannot be read; left empty";
        return {};
    }
}

} // namespace

db::ValueKind SqlValueCodec::kindOf(const QString& fieldType)
{
    // uint widens to Int64 because its upper half, such as 4294967295, does not fit a signed
    // 32-bit integer.
    static const QHash<QString, db::ValueKind> kinds = {
        {QStringLiteral("bool"), db::ValueKind::Bool},          {QStringLiteral("int"), db::ValueKind::Int},
        {QStringLiteral("qint32"), db::ValueKind::Int},         {QStringLiteral("uint"), db::ValueKind::Int64},
        {QStringLiteral("qint64"), db::ValueKind::Int64},       {QStringLiteral("qlonglong"), db::ValueKind::Int64},
        {QStringLiteral("quint64"), db::ValueKind::UInt64},     {QStringLiteral("qulonglong"), db::ValueKind::UInt64},
        {QStringLiteral("double"), db::ValueKind::Double},      {QStringLiteral("float"), db::ValueKind::Double},
        {QStringLiteral("QString"), db::ValueKind::String},     {QStringLiteral("QByteArray"), db::ValueKind::Bytes},
        {QStringLiteral("QDateTime"), db::ValueKind::DateTime}, {QStringLiteral("QDate"), db::ValueKind::Date},
        {QStringLiteral("QTime"), db::ValueKind::Time},         {QStringLiteral("QUuid"), db::ValueKind::Uuid},
    };
    // The prefixed types carry a name after the colon, so they are matched by their start and not
    // through the table.
    if (fieldType.startsWith(enumPrefix))
        return db::ValueKind::Enum;
    if (fieldType.startsWith(complexPrefix))
        return db::ValueKind::Complex;
    // A type text found nowhere above is treated as a string, without an error.
    return kinds.value(fieldType, db::ValueKind::String);
}

QString SqlValueCodec::complexTypeOf(const QString& fieldType)
{
    // Complex types are registered under their class names.
    return fieldType.startsWith(complexPrefix) ? QStringLiteral("sarvik::db::") + fieldType.mid(complexPrefix.size())
                                               : QString();
}

bool SqlValueCodec::canStore(db::ValueKind kind, const QVariant& value)
{
    bool ok = true;
    switch (kind) {
    case db::ValueKind::Bool:
        // QVariant turns any text but an empty one, "0" and "false" into true, so a word like
        // "maybe" has to be refused here before toStorage would store it as 1.
        if (value.userType() == QMetaType::QString) {
            static const QStringList words{QStringLiteral("true"), QStringLiteral("false"), QStringLiteral("1"),
                                           QStringLiteral("0")};
            return words.contains(value.toString().toLower());
        }
        value.toLongLong(&ok);
        return ok;
    case db::ValueKind::Int:
    case db::ValueKind::Enum:
    case db::ValueKind::Int64:
        value.toLongLong(&ok);
        return ok;
    case db::ValueKind::UInt64:
        value.toULongLong(&ok);
        return ok;
    case db::ValueKind::Double:
        value.toDouble(&ok);
        return ok;
    case db::ValueKind::String:
        return value.canConvert<QString>();
    case db::ValueKind::Bytes:
        return value.canConvert<QByteArray>();
    case db::ValueKind::DateTime:
        return value.toDateTime().isValid();
    case db::ValueKind::Date:
        return value.toDate().isValid();
    case db::ValueKind::Time:
        return value.toTime().isValid();
    case db::ValueKind::Uuid:
        // A null UUID counts as no value, matching toStorage, which writes it as NULL.
        return !value.toUuid().isNull();
    case db::ValueKind::Complex:
        return !complexToStorage(value).isNull();
    }
    return false;
}

QVariant SqlValueCodec::toStorage(db::ValueKind kind, const QVariant& value)
{
    // Comes before the null test because complexToStorage decides for itself what counts as empty.
    if (kind == db::ValueKind::Complex)
        return complexToStorage(value);
    if (value.isNull())
        return {};
    switch (kind) {
    case db::ValueKind::Bool:
        return value.toBool() ? 1 : 0;
    case db::ValueKind::Int:
    case db::ValueKind::Enum:
        return value.toInt();
    case db::ValueKind::Int64:
        return value.toLongLong();
    case db::ValueKind::UInt64:
        // Kept as decimal text: 18446744073709551615 exceeds a signed 64-bit integer. Text order
        // is not numeric order, though: "10" sorts before "9".
        return QString::number(value.toULongLong());
    case db::ValueKind::Double:
        return value.toDouble();
    case db::ValueKind::String:
        return value.toString();
    case db::ValueKind::Bytes:
        return value.toByteArray();
    case db::ValueKind::DateTime: {
        const QDateTime dateTime = value.toDateTime();
        // The milliseconds count from the epoch in UTC, so 1970-01-01 01:00:01 at UTC+1 is stored
        // as 1000. An invalid date-time becomes NULL instead of a misleading number.
        return dateTime.isValid() ? QVariant(dateTime.toMSecsSinceEpoch()) : QVariant();
    }
    case db::ValueKind::Date: {
        const QDate date = value.toDate();
        // ISO text with four-digit years also sorts by calendar: "2024-02-09" comes before
        // "2024-10-01".
        return date.isValid() ? QVariant(date.toString(Qt::ISODate)) : QVariant();
    }
    case db::ValueKind::Time: {
        const QTime time = value.toTime();
        // 01:00:00 is stored as 3600000.
        return time.isValid() ? QVariant(time.msecsSinceStartOfDay()) : QVariant();
    }
    case db::ValueKind::Uuid: {
        const QUuid uuid = value.toUuid();
        return uuid.isNull() ? QVariant() : QVariant(uuid.toString(QUuid::WithoutBraces));
    }
    case db::ValueKind::Complex:
        break;
    }
    return {};
}

QVariant SqlValueCodec::fromStorage(db::ValueKind kind, const QString& complexType, const QVariant& stored)
{
    if (stored.isNull())
        return {};
    switch (kind) {
    case db::ValueKind::Bool:
        return stored.toLongLong() != 0;
    case db::ValueKind::Int:
    case db::ValueKind::Enum:
        return stored.toInt();
    case db::ValueKind::Int64:
        return stored.toLongLong();
    case db::ValueKind::UInt64:
        // Goes through text because toStorage wrote this kind as decimal digits.
        return stored.toString().toULongLong();
    case db::ValueKind::Double:
        return stored.toDouble();
    case db::ValueKind::String:
        return stored.toString();
    case db::ValueKind::Bytes:
        return stored.toByteArray();
    case db::ValueKind::DateTime:
        // The instant survives the round trip but the original time zone does not: the result is
        // in UTC.
        return QDateTime::fromMSecsSinceEpoch(stored.toLongLong(), Qt::UTC);
    case db::ValueKind::Date:
        return QDate::fromString(stored.toString(), Qt::ISODate);
    case db::ValueKind::Time:
        return QTime::fromMSecsSinceStartOfDay(stored.toInt());
    case db::ValueKind::Uuid:
        return QUuid(stored.toString());
    case db::ValueKind::Complex:
        // The one kind that needs complexType; the others ignore it.
        return complexFromStorage(complexType, stored);
    }
    return {};
}

} // namespace sarvik::backend

/*
 * Builds sample values from type descriptions and loads them into entities and relations. fill()
 * asks sample() for one value per field; sample() takes prefixes such as "list:" off the type text
 * and ends in scalar(), the enumeration registry or complexSample(). Complex values go on through
 * slotSample(), which works from the JSON slots of their members and calls complexSample() again
 * for nested ones. The seed comes from the field index, so neighbouring fields mostly get
 * different values and a mix-up between them shows.
 */
#pragma once

// Values for every field of the real model that differ from the defaults:
// scalars of each kind, enumeration values, lists of two and complex values
// with their members filled a few levels deep.
#include "qorb/db/FieldDescriptor.h"
#include "sarvik/db/EntityFieldStore.h"
#include "sarvik/db/EntityJson.h"
#include "sarvik/db/EnumRegistry.h"
#include "sarvik/db/ObservableComplexType.h"

#include <QDateTime>
#include <QHash>
#include <QUuid>

#include <functional>
#include <stdexcept>

namespace entitysamples {

using namespace sarvik::db;

// Seed 3 gives false, -1003, 3.25 and, as qint64, 2^40 + 3 = 1099511627779, which does not fit 32
// bits. The quint64 lies above the qint64 range and has room for seeds up to 615 before it wraps.
// QUuid ignores the seed and differs on each call, so compare with the stored value and do not ask
// for it again.
inline QVariant scalar(const QString& type, int seed)
{
    static const QHash<QString, std::function<QVariant(int)>> samples{
        {QStringLiteral("bool"), [](int s) { return QVariant(s % 2 == 0); }},
        {QStringLiteral("int"), [](int s) { return QVariant(-1000 - s); }},
        {QStringLiteral("qint64"), [](int s) { return QVariant(qint64(1) << 40 | s); }},
        {QStringLiteral("quint64"), [](int s) { return QVariant(quint64(18446744073709551000ull) + quint64(s)); }},
        {QStringLiteral("double"), [](int s) { return QVariant(0.25 + s); }},
        {QStringLiteral("QString"), [](int s) { return QVariant(QStringLiteral("text \"%1\" ü\n").arg(s)); }},
        {QStringLiteral("QByteArray"),
         [](int s) { return QVariant(QByteArray("\x00\xff", 2) + QByteArray::number(s)); }},
        {QStringLiteral("QDateTime"),
         [](int s) { return QVariant(QDateTime(QDate(2023, 4, 5), QTime(6, 7, 8, s % 1000), Qt::UTC)); }},
        {QStringLiteral("QDate"), [](int s) { return QVariant(QDate(2023, 1, 1).addDays(s)); }},
        {QStringLiteral("QTime"), [](int s) { return QVariant(QTime(1, 2, 3, s % 1000)); }},
        {QStringLiteral("QUuid"), [](int) { return QVariant(QUuid::createUuid()); }},
    };
    // An unknown type name yields an empty std::function, and calling that throws
    // std::bad_function_call.
    return samples.value(type)(seed);
}

// Declared ahead because slotSample() and complexSample() call each other.
inline QVariant complexSample(const ComplexJson& json, int depth);

// A member of a complex value, from its JSON slot.
inline QVariant slotSample(const JsonSlot& slot, int seed, int depth)
{
    static const QHash<int, QString> scalarTypes{
        {int(ValueKind::Bool), QStringLiteral("bool")},        {int(ValueKind::Int), QStringLiteral("int")},
        {int(ValueKind::Int64), QStringLiteral("qint64")},     {int(ValueKind::UInt64), QStringLiteral("quint64")},
        {int(ValueKind::Double), QStringLiteral("double")},    {int(ValueKind::String), QStringLiteral("QString")},
        {int(ValueKind::Bytes), QStringLiteral("QByteArray")}, {int(ValueKind::DateTime), QStringLiteral("QDateTime")},
        {int(ValueKind::Date), QStringLiteral("QDate")},       {int(ValueKind::Time), QStringLiteral("QTime")},
        {int(ValueKind::Uuid), QStringLiteral("QUuid")},
    };
    const auto one = [&](int s) -> QVariant {
        if (slot.kind == ValueKind::Complex)
            return complexSample(*slot.complex, depth + 1);
        if (slot.kind != ValueKind::Enum)
            return scalar(scalarTypes.value(int(slot.kind)), s);
        // The first value from s on that the enumeration knows.
        for (int value = s % 4; value < 4096; ++value) {
            // enumToText() throws for a number it does not know, so the exception serves as the
            // probe. Seed 6 starts at 6 % 4 = 2 and climbs from there.
            try {
                slot.enumToText(value);
                return value;
            } catch (const std::invalid_argument&) {
            }
        }
        throw std::logic_error("an enumeration without values from 0 to 4095");
    };
    // The two list elements use neighbouring seeds, so swapped or repeated scalars can be noticed.
    return slot.list ? QVariant(QVariantList{one(seed), one(seed + 1)}) : one(seed);
}

// Nested values stop after three levels: some complex types hold themselves.
inline QVariant complexSample(const ComplexJson& json, int depth)
{
    const auto value = json.create();
    // The depth stands in the loop condition, so at depth 3 the object is still created but keeps
    // its defaults. Starting at 0 fills levels 0, 1 and 2; sample() starts at 1 and fills one
    // level fewer.
    for (int i = 0; depth < 3 && i < json.count; ++i)
        value->loadFieldValue(json.fields[i].index, slotSample(json.fields[i], json.fields[i].index + depth, depth));
    return QVariant::fromValue(value);
}

// A value of the field's type ("int", "list:QString", "enum:UserGender",
// "complex:SavedPage", ...).
inline QVariant sample(const QString& type, int seed)
{
    // The rest of the text is a type again, so "list:enum:UserGender" recurses into the
    // enumeration branch twice, with seed and seed + 1.
    if (type.startsWith(QLatin1String("list:")))
        return QVariantList{sample(type.mid(5), seed), sample(type.mid(5), seed + 1)};
    if (type.startsWith(QLatin1String("enum:"))) {
        const auto* entry = EnumRegistry::find(type.mid(5));
        // The remainder keeps the index in range: with three values, seed 7 takes the one at index
        // 1.
        return entry->values.at(seed % entry->values.size()).first;
    }
    if (type.startsWith(QLatin1String("complex:")))
        return complexSample(*EntityJson::complexJson(QStringLiteral("sarvik::db::") + type.mid(8)), 1);
    return scalar(type, seed);
}

// Every field set, every other one dirty.
inline void fill(EntityFieldStore& store, const QList<qorb::db::FieldDescriptor>& fields)
{
    for (const auto& field : fields) {
        store.loadFieldValue(field.getIndex(), sample(field.getType(), field.getIndex()));
        // Even indexes become dirty and odd ones clean, so lost flags and flags that are all set
        // both show up.
        store.setFieldDirty(field.getIndex(), field.getIndex() % 2 == 0);
    }
}

} // namespace entitysamples

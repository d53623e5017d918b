#include "serialization/enums/EnumVariantConverters.h"

#include "sarvik/db/EnumRegistry.h"

#include <QMetaType>
#include <QStringList>

#include <cstring>
#include <functional>
#include <unordered_map>

namespace sarvik::client::core {

namespace {

using EnumEntry = db::EnumRegistry::Entry;

// These belong to value types of the entity model: the data transfer registry
// writes and reads them as values of their own, so no variant reaches them here.
bool covered(const EnumEntry& entry)
{
    static const QStringList carriedAsValues{QStringLiteral("Categories"), QStringLiteral("Product_Reqstatus"),
                                             QStringLiteral("Product_Status"), QStringLiteral("TimeWithUnit_Unit"),
                                             QStringLiteral("TimeWithUnit_v0_Measure")};
    return !carriedAsValues.contains(entry.name);
}

// The number a variant holds as the entry's enumeration: its own value, else
// its conversion, else 0.
int valueOf(const EnumEntry& entry, const QVariant& variant)
{
    const int id = entry.metaTypeId();
    Q_ASSERT(QMetaType::sizeOf(id) == int(sizeof(int)));
    int value = 0;
    if (variant.userType() == id) {
        std::memcpy(&value, variant.constData(), sizeof value);
        return value;
    }
    QVariant converted = variant;
    if (converted.convert(id))
        std::memcpy(&value, converted.constData(), sizeof value);
    return value;
}

// The entry behind the identifier, or null; built once, read-only afterwards.
const EnumEntry* findEntry(db::EnumType type)
{
    static const std::unordered_map<int, const EnumEntry*> byType = [] {
        std::unordered_map<int, const EnumEntry*> all;
        for (const EnumEntry& entry : db::EnumRegistry::entries()) {
            if (covered(entry))
                all.emplace(entry.enumType, &entry);
        }
        return all;
    }();
    const auto it = byType.find(int(type));
    return it != byType.end() ? it->second : nullptr;
}

const EnumEntry& entryOf(db::EnumType type)
{
    const EnumEntry* entry = findEntry(type);
    if (!entry)
        throw std::bad_function_call();
    return *entry;
}

} // namespace

QString enumVariantToString(db::EnumType type, const QVariant& variant)
{
    const EnumEntry& entry = entryOf(type);
    return entry.toText(valueOf(entry, variant));
}

void enumVariantFromString(db::EnumType type, QVariant& variant, const QString& text)
{
    const EnumEntry& entry = entryOf(type);
    const int value = entry.fromText(text);
    variant = QVariant(entry.metaTypeId(), &value);
}

bool hasEnumVariantConverters(db::EnumType type)
{
    return findEntry(type) != nullptr;
}

} // namespace sarvik::client::core

#include "serialization/enums/EnumVariantConverters.h"

#include "sarvik/db/EnumRegistry.h"

#include <QMetaType>

#include <algorithm>
#include <cstring>
#include <functional>
#include <mutex>
#include <unordered_map>

namespace sarvik::client::core {

namespace {

using Entry = db::EnumRegistry::Entry;
using ToString = std::function<QString(const QVariant&)>;
using FromString = std::function<void(QVariant&, const QString&)>;

// Categories belongs to the sample product record: the data transfer registry
// writes and reads it as a value of its own, so no variant reaches it here.
bool covered(const Entry& entry)
{
    return entry.name != QLatin1String("Categories");
}

// The number a variant holds as the entry's enumeration: its own value, else
// its conversion, else 0.
int valueOf(const Entry& entry, const QVariant& variant)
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

ToString toStringOf(const Entry* entry)
{
    return [entry](const QVariant& variant) { return entry->toText(valueOf(*entry, variant)); };
}

FromString fromStringOf(const Entry* entry)
{
    return [entry](QVariant& variant, const QString& text) {
        const int value = entry->fromText(text);
        variant = QVariant(entry->metaTypeId(), &value);
    };
}

// Fills the table on its first use; it is never written afterwards, so
// lookups need no lock once this has returned.
template <typename Converter>
const std::unordered_map<int, Converter>& filled(std::unordered_map<int, Converter>& table, std::mutex& mutex,
                                                 Converter (*make)(const Entry*))
{
    std::lock_guard<std::mutex> lock(mutex);
    if (table.empty()) {
        std::unordered_map<int, Converter> all;
        for (const Entry& entry : db::EnumRegistry::entries()) {
            if (covered(entry))
                all.emplace(entry.enumType, make(&entry));
        }
        table = std::move(all);
    }
    return table;
}

template <typename Converter>
const Converter& converterOf(const std::unordered_map<int, Converter>& table, db::EnumType type)
{
    const auto it = table.find(int(type));
    if (it == table.end())
        throw std::bad_function_call();
    return it->second;
}

} // namespace

QString enumVariantToString(db::EnumType type, const QVariant& variant)
{
    static std::unordered_map<int, ToString> table;
    static std::mutex mutex;
    return converterOf(filled(table, mutex, &toStringOf), type)(variant);
}

void enumVariantFromString(db::EnumType type, QVariant& variant, const QString& text)
{
    static std::unordered_map<int, FromString> table;
    static std::mutex mutex;
    converterOf(filled(table, mutex, &fromStringOf), type)(variant, text);
}

bool hasEnumVariantConverters(db::EnumType type)
{
    const auto& entries = db::EnumRegistry::entries();
    return std::any_of(entries.begin(), entries.end(),
                       [type](const Entry& entry) { return entry.enumType == int(type) && covered(entry); });
}

} // namespace sarvik::client::core

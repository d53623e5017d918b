/*
 * Looks up a type's functions in the DTO or the enumeration registry by name alone and runs them
 * on QVariant values. Each access first asks whether EnumSerializers holds the name and falls back
 * to DTOSerializers, so a name held by both is treated as an enumeration. sampleFor builds on the
 * rest: it takes a row of the sample table if there is one, and otherwise makes a default through
 * the variant functions and probes for a usable enumeration value with the typed writer.
 */
#include "RegistrySupport.h"

#include "JsonTestSupport.h"

#include "serialization/enums/EnumBridges.h"
#include "serialization/enums/EnumTextTable.h"

#include "qorb/serialization/DTOSerializers.h"
#include "qorb/serialization/EnumSerializers.h"

#include "sarvik/db/EntityJson.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QMetaType>

#include <algorithm>
#include <set>

namespace jsontest {

using qorb::serialization::DTOSerializers;
using qorb::serialization::EnumSerializers;
using sarvik::client::core::EnumBridges;
using sarvik::client::core::EnumTextTable;

namespace {

// Must stay the key that missingMembers looks up and the text that sampleFor compares with.
const std::string kValue = "value";

template <class Registry>
bool fourIn(const std::string& name)
{
    const auto callable = [&](const auto& map) {
        const auto it = map.find(name);
        // An entry may exist and still hold an empty function, so the function itself is tested
        // too.
        return it != map.end() && bool(it->second);
    };
    return callable(Registry::serializers) && callable(Registry::deserializers) && callable(Registry::qserializers)
        && callable(Registry::qdeserializers);
}

bool isEnumName(const std::string& name)
{
    return registeredIn<EnumSerializers>(name);
}

// Reads both payloads as int, so it fits only types stored in the size of an int.
bool equalInts(const QVariant& a, const QVariant& b)
{
    return a.userType() == b.userType()
        && *static_cast<const int*>(a.constData()) == *static_cast<const int*>(b.constData());
}

} // namespace

std::vector<std::string> registeredNames()
{
    std::set<std::string> names;
    for (const auto& entry : DTOSerializers::serializers)
        names.insert(entry.first);
    for (const auto& entry : EnumSerializers::serializers)
        names.insert(entry.first);
    // The set has sorted the names and merged those found in both registries.
    return {names.begin(), names.end()};
}

bool hasFourFunctions(const std::string& name)
{
    return isEnumName(name) ? fourIn<EnumSerializers>(name) : fourIn<DTOSerializers>(name);
}

bool expectsEnumRegistry(const std::string& name)
{
    // Searching backwards from position 0 can match only at the start, which makes this a prefix
    // test.
    if (name.rfind("sarvik::common::", 0) != 0)
        return false;
    // Qt's metatypes do not mark flag sets as enumerations; their text tables do.
    const EnumTextTable* texts = EnumBridges::texts(name);
    if (texts && texts->kind() != EnumTextTable::Kind::Simple)
        return true;
    const int id = QMetaType::type(name.c_str());
    return id != QMetaType::UnknownType && (QMetaType::typeFlags(id) & QMetaType::IsEnumeration);
}

// The variant passed to the reader is invalid, so the type of the result is the reader's choice;
// sampleFor relies on that type.
QVariant defaultVariant(const std::string& name)
{
    const std::string written = writeVariant(name, QVariant());
    QVariant variant;
    readVariant(name, written, variant);
    return variant;
}

Sample sampleFor(const std::string& name)
{
    if (const auto it = samples().find(name); it != samples().end())
        return it->second;
    const QVariant fallback = defaultVariant(name);
    if (isEnumName(name) || (QMetaType::typeFlags(fallback.userType()) & QMetaType::IsEnumeration)) {
        // Zero is skipped. If 1 writes an empty text and 2 a real one, 2 becomes the sample.
        for (int value = 1; value < 256; ++value) {
            const QVariant candidate(fallback.userType(), &value);
            // The comparison depends on the exact spacing that the writer puts after the colon.
            if (writeTyped(name, candidate) != "{\"value\": \"\"}")
                return {candidate, &equalInts};
        }
        return {fallback, &equalInts};
    }
    return {};
}

QStringList missingMembers(const std::string& name, const std::string& json)
{
    // A nested type A::B of the registry is the model's A_B.
    const QString prefix = QStringLiteral("sarvik::db::");
    QString typeName = QString::fromStdString(name);
    if (!typeName.startsWith(prefix))
        return {};
    // The prefix is kept out of the replacement so that its own colons survive.
    typeName = prefix + typeName.mid(prefix.size()).replace(QLatin1String("::"), QLatin1String("_"));
    const sarvik::db::ComplexJson* type = sarvik::db::EntityJson::complexJson(typeName);
    // An empty result therefore also stands for a type the model does not know.
    if (!type)
        return {};
    const QJsonObject value =
        QJsonDocument::fromJson(QByteArray::fromStdString(json)).object().value(QLatin1String("value")).toObject();
    QStringList missing;
    for (int i = 0; i < type->count; ++i) {
        const QString key = QString::fromLatin1(type->fields[i].key);
        const QJsonValue member = value.value(key);
        // Zero, false and an empty text count as present; an empty array counts as missing only
        // for a list field.
        if (member.isUndefined() || member.isNull() || (type->fields[i].list && member.toArray().isEmpty()))
            missing << key;
    }
    return missing;
}

std::string writeTyped(const std::string& name, const QVariant& value)
{
    auto& serializers = isEnumName(name) ? EnumSerializers::serializers : DTOSerializers::serializers;
    // An unregistered name makes at() throw std::out_of_range.
    return writeJson([&](JsonOutputArchive& ar) { serializers.at(name)(ar, value.constData(), kValue); });
}

// The variant must already hold the registered type, because the reader fills its storage in
// place; data() detaches it first, so copies sharing the value stay unchanged.
void readTyped(const std::string& name, const std::string& json, QVariant& value)
{
    auto& deserializers = isEnumName(name) ? EnumSerializers::deserializers : DTOSerializers::deserializers;
    readJson(json, [&](JsonInputArchive& ar) { deserializers.at(name)(ar, value.data(), kValue); });
}

std::string writeVariant(const std::string& name, const QVariant& value)
{
    auto& qserializers = isEnumName(name) ? EnumSerializers::qserializers : DTOSerializers::qserializers;
    return writeJson([&](JsonOutputArchive& ar) { qserializers.at(name)(ar, value, kValue); });
}

void readVariant(const std::string& name, const std::string& json, QVariant& value)
{
    auto& qdeserializers = isEnumName(name) ? EnumSerializers::qdeserializers : DTOSerializers::qdeserializers;
    readJson(json, [&](JsonInputArchive& ar) { qdeserializers.at(name)(ar, value, kValue); });
}

} // namespace jsontest

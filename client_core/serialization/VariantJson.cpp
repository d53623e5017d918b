#include "serialization/VariantJson.h"

#include "serialization/JsonValue.h"

#include "qorb/serialization/DTOSerializers.h"
#include "qorb/serialization/EnumSerializers.h"

#include "sarvik/db/EnumType.h"
#include "serialization/enums/EnumVariantConverters.h"

#include <cereal/types/string.hpp>

#include <cstring>
#include <stdexcept>

namespace sarvik::client::core::serialization {

namespace {

using qorb::serialization::DTOSerializers;
using qorb::serialization::EnumSerializers;

const char kValue[] = "value";

[[noreturn]] void notSupported(const char* direction, const std::string& typeName)
{
    throw std::runtime_error(std::string("Tried to ") + direction + " QVariant with not supported type: " + typeName);
}

// The entity-model enumeration a type name stands for: "sarvik::db::X",
// "db::X" and "X" all name X.
qorb::optional<db::EnumType> entityEnum(const std::string& typeName)
{
    std::string bare = typeName;
    if (bare.rfind("sarvik::db::", 0) == 0)
        bare.erase(0, 12);
    else if (bare.rfind("db::", 0) == 0)
        bare.erase(0, 4);
    else if (bare.rfind("sarvik::", 0) == 0)
        return qorb::nullopt;
    try {
        const db::EnumType type = db::stringToEnumType(QString::fromStdString(bare));
        if (core::hasEnumVariantConverters(type))
            return type;
    } catch (const std::invalid_argument&) {
    }
    return qorb::nullopt;
}

template <class T>
void writeAs(JsonOutputArchive& ar, const T& value)
{
    ar.setNextName(kValue);
    writeValue(ar, value);
}

template <class T>
void readAs(JsonInputArchive& ar, QVariant& variant)
{
    T value = freshValue<T>();
    ar.setNextName(kValue);
    readValue(ar, value);
    variant = QVariant::fromValue(std::move(value));
}

// The entity model declares a nested type A::B to Qt as A_B; its registry
// entry keeps the nested name.
std::string registryName(const std::string& typeName)
{
    const std::string prefix = "sarvik::db::";
    const size_t underscore = typeName.rfind('_');
    if (typeName.rfind(prefix, 0) != 0 || underscore == std::string::npos || underscore < prefix.size()
        || DTOSerializers::qserializers.count(typeName))
        return typeName;
    const std::string nested = typeName.substr(0, underscore) + "::" + typeName.substr(underscore + 1);
    return DTOSerializers::qserializers.count(nested) ? nested : typeName;
}

void writeUserType(JsonOutputArchive& ar, const QVariant& variant, const std::string& qtName)
{
    const std::string typeName = registryName(qtName);
    if (const auto it = DTOSerializers::qserializers.find(typeName); it != DTOSerializers::qserializers.end())
        return it->second(ar, variant, std::string(kValue));
    if (const auto it = EnumSerializers::qserializers.find(typeName); it != EnumSerializers::qserializers.end())
        return it->second(ar, variant, std::string(kValue));
    if (const auto type = entityEnum(typeName))
        return writeAs(ar, core::enumVariantToString(*type, variant));
    notSupported("serialize", typeName);
}

void readUserType(JsonInputArchive& ar, QVariant& variant, const std::string& qtName)
{
    const std::string typeName = registryName(qtName);
    if (const auto it = DTOSerializers::qdeserializers.find(typeName); it != DTOSerializers::qdeserializers.end())
        return it->second(ar, variant, std::string(kValue));
    if (const auto it = EnumSerializers::qdeserializers.find(typeName); it != EnumSerializers::qdeserializers.end())
        return it->second(ar, variant, std::string(kValue));
    if (const auto type = entityEnum(typeName)) {
        QString text;
        ar.setNextName(kValue);
        readValue(ar, text);
        return core::enumVariantFromString(*type, variant, text);
    }
    notSupported("deserialize", typeName);
}

void writeVariant(JsonOutputArchive& ar, const QVariant& variant)
{
    const char* name = variant.typeName();
    const std::string typeName = name ? QString::fromLatin1(name).toStdString() : std::string();
    ar(cereal::make_nvp("type", typeName));
    if (variant.isNull()) {
        ar(cereal::make_nvp("null", true));
        return;
    }
    switch (variant.type()) {
    case QVariant::Bool:
        return writeAs(ar, variant.toBool());
    case QVariant::Int:
        return writeAs(ar, variant.toInt());
    case QVariant::UInt:
        return writeAs(ar, variant.toUInt());
    case QVariant::LongLong:
        return writeAs(ar, variant.toLongLong());
    case QVariant::ULongLong:
        return writeAs(ar, variant.toULongLong());
    case QVariant::Double:
        return writeAs(ar, variant.toDouble());
    case QVariant::Map:
        return writeAs(ar, variant.toMap());
    case QVariant::List:
        return writeAs(ar, variant.toList());
    case QVariant::String:
        return writeAs(ar, variant.toString());
    case QVariant::StringList:
        return writeAs(ar, variant.toStringList());
    case QVariant::ByteArray:
        return writeAs(ar, variant.toByteArray());
    case QVariant::Date:
        return writeAs(ar, variant.toDate());
    case QVariant::Time:
        return writeAs(ar, variant.toTime());
    case QVariant::DateTime:
        return writeAs(ar, variant.toDateTime());
    case QVariant::Uuid:
        return writeAs(ar, variant.toUuid());
    case QVariant::UserType:
        return writeUserType(ar, variant, typeName);
    default:
        notSupported("serialize", typeName);
    }
}

void readVariant(JsonInputArchive& ar, QVariant& variant)
{
    std::string typeName;
    ar(cereal::make_nvp("type", typeName));
    const char* next = ar.getNodeName();
    if (next && std::strcmp(next, "null") == 0) {
        // The type's own id, so a user type gives a null variant of that type.
        variant = QVariant(QVariant::Type(QMetaType::type(typeName.c_str())));
        return;
    }
    if (!next || std::strcmp(next, kValue) != 0)
        return;
    switch (QVariant::nameToType(typeName.c_str())) {
    case QVariant::Invalid:
        return;
    case QVariant::Bool:
        return readAs<bool>(ar, variant);
    case QVariant::Int:
        return readAs<int>(ar, variant);
    case QVariant::UInt:
        return readAs<unsigned>(ar, variant);
    case QVariant::LongLong:
        return readAs<qint64>(ar, variant);
    case QVariant::ULongLong:
        return readAs<quint64>(ar, variant);
    case QVariant::Double:
        return readAs<double>(ar, variant);
    case QVariant::Map:
        return readAs<QVariantMap>(ar, variant);
    case QVariant::List:
        return readAs<QVariantList>(ar, variant);
    case QVariant::String:
        return readAs<QString>(ar, variant);
    case QVariant::StringList:
        return readAs<QStringList>(ar, variant);
    case QVariant::ByteArray:
        return readAs<QByteArray>(ar, variant);
    case QVariant::Date:
        return readAs<QDate>(ar, variant);
    case QVariant::Time:
        return readAs<QTime>(ar, variant);
    case QVariant::DateTime:
        return readAs<QDateTime>(ar, variant);
    case QVariant::Uuid:
        return readAs<QUuid>(ar, variant);
    case QVariant::UserType:
        return readUserType(ar, variant, typeName);
    default:
        notSupported("deserialize", typeName);
    }
}

} // namespace

} // namespace sarvik::client::core::serialization

namespace cereal {

void save(qorb::serialization::JsonOutputArchive& ar, const QVariant& variant)
{
    sarvik::client::core::serialization::writeVariant(ar, variant);
}

void load(qorb::serialization::JsonInputArchive& ar, QVariant& variant)
{
    sarvik::client::core::serialization::readVariant(ar, variant);
}

} // namespace cereal

/*
 * Holds the non-template parts behind the JSON value templates: skipping a value, finding an
 * enumeration's registered functions, turning map keys into member names and back, and the text
 * forms of entity and relation types. A failed lookup or number key throws a cereal exception,
 * while a date key that does not parse is passed on as an invalid date.
 */
#include "serialization/JsonValue.h"

#include "qorb/serialization/DTOSerializers.h"
#include "qorb/serialization/EnumSerializers.h"

#include <QMetaType>

#include <charconv>
#include <cstring>

namespace sarvik::client::core::serialization {

using qorb::serialization::DTOSerializers;
using qorb::serialization::EnumSerializers;
using qorb::serialization::SerializerFunctions;

namespace {

// Looks in enums first, so a name held by both maps resolves there. The result refers into the map
// and JsonValue keeps it in a function static, so the entry must stay in place.
template <class Function>
const Function& registered(const EnumSerializers::Map<Function>& enums, const DTOSerializers::Map<Function>& dtos,
                           int metaTypeId)
{
    const char* typeName = QMetaType::typeName(metaTypeId);
    // typeName is null for an id Qt does not know, and a std::string must not be built from null.
    const std::string name = typeName ? typeName : "";
    if (const auto it = enums.find(name); it != enums.end())
        return it->second;
    if (const auto it = dtos.find(name); it != dtos.end())
        return it->second;
    throw cereal::Exception("No JSON text is registered for the enumeration " + name);
}

} // namespace

void JsonValueSupport::skipValue(JsonInputArchive& ar)
{
    // cereal has no skip: try each kind; a failed try leaves the position.
    try {
        std::string text;
        ar.loadValue(text);
        return;
    } catch (const cereal::RapidJSONException&) {
    }
    try {
        // Entering and leaving at once steps over a whole object or array with its children
        // unread.
        ar.startNode();
        ar.finishNode();
        return;
    } catch (const cereal::RapidJSONException&) {
    }
    try {
        double number = 0;
        ar.loadValue(number);
        return;
    } catch (const cereal::RapidJSONException&) {
    }
    try {
        bool flag = false;
        ar.loadValue(flag);
        return;
    } catch (const cereal::RapidJSONException&) {
    }
    std::nullptr_t null;
    // The last kind left has no try around it, so a failure here reaches the caller.
    ar.loadValue(null);
}

const SerializerFunctions::Serializer& JsonValueSupport::enumWriter(int metaTypeId)
{
    return registered(EnumSerializers::serializers, DTOSerializers::serializers, metaTypeId);
}

const SerializerFunctions::Deserializer& JsonValueSupport::enumReader(int metaTypeId)
{
    return registered(EnumSerializers::deserializers, DTOSerializers::deserializers, metaTypeId);
}

void JsonValueSupport::outOfRange(const char* kind, std::int64_t value)
{
    // The article is fixed, so kind must suit "an": 70000 read into a quint16 ends in "for an
    // unsigned 16-bit member: 70000".
    throw cereal::Exception(std::string("JSON value out of range for an ") + kind
                            + " member: " + std::to_string(value));
}

void JsonValueSupport::notANumber(const char* name)
{
    throw cereal::Exception(std::string("JSON member name is not a number: ") + name);
}

std::string JsonKey<int>::toName(const JsonOutputArchive&, int key)
{
    return std::to_string(key);
}

int JsonKey<int>::fromName(const JsonInputArchive&, const char* name)
{
    const char* end = name + std::strlen(name);
    int key = 0;
    const auto [last, error] = std::from_chars(name, end, key);
    // from_chars accepts no leading space or plus sign and reports overflow as an error. "12a"
    // yields 12 but stops before the end, so it is refused; "-7" passes.
    if (error != std::errc() || last != end || last == name)
        JsonValueSupport::notANumber(name);
    return key;
}

std::string JsonKey<QString>::toName(const JsonOutputArchive&, const QString& key)
{
    return QtScalarJson::toText(key);
}

QString JsonKey<QString>::fromName(const JsonInputArchive&, const char* name)
{
    return QString::fromUtf8(name);
}

std::string JsonKey<QDate>::toName(const JsonOutputArchive&, const QDate& key)
{
    return key.toString(QStringLiteral("yyyy-MM-dd")).toStdString();
}

QDate JsonKey<QDate>::fromName(const JsonInputArchive&, const char* name)
{
    // Names that fail to parse share one invalid key, so in a QMap read the later value replaces
    // the earlier.
    return QDate::fromString(QString::fromUtf8(name), QStringLiteral("yyyy-MM-dd"));
}

} // namespace sarvik::client::core::serialization

namespace cereal {

// HasTextForm accepts only a std::string return; another type would send this enumeration's values
// to the registered functions.
std::string save_minimal(const qorb::serialization::JsonOutputArchive&, const sarvik::db::EntityType& value)
{
    return sarvik::db::toString(value).toStdString();
}

void load_minimal(const qorb::serialization::JsonInputArchive&, sarvik::db::EntityType& value, const std::string& text)
{
    value = sarvik::db::stringToEntityType(QString::fromStdString(text));
}

std::string save_minimal(const qorb::serialization::JsonOutputArchive&, const sarvik::db::RelationType& value)
{
    return sarvik::db::toString(value).toStdString();
}

void load_minimal(const qorb::serialization::JsonInputArchive&, sarvik::db::RelationType& value,
                  const std::string& text)
{
    value = sarvik::db::stringToRelationType(QString::fromStdString(text));
}

} // namespace cereal

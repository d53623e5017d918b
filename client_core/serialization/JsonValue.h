#pragma once

// How one value of each member kind of the data transfer records travels in
// JSON: writeValue and readValue work at the archive's current position, under
// the pending name (setNextName) inside an object, else as the next value of
// the current node. Include only in the JSON sources of records: it pulls in
// cereal.

#include "porvane_client_core_export.h"

#include "serialization/QtScalarJson.h"
#include "serialization/VariantJson.h"

#include "qorb/serialization/SerializerFunctions.h"

#include "sarvik/db/EntitySerialization.h"
#include "sarvik/db/EntityType.h"
#include "sarvik/db/ObservableComplexType.h"
#include "sarvik/db/RelationType.h"

// The services' enumerations' text forms, where the tree has them.
#include "serialization/enums/EnumJson.h"

#include <cereal/types/memory.hpp>
#include <cereal/types/polymorphic.hpp>

#include <QList>
#include <QMap>
#include <QSet>
#include <QVariant>
#include <QVector>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// The entity and relation types travel by their names (sarvik::db::toString),
// as the entity model's other enumerations do; a name the entity model does
// not know is refused there.
namespace cereal {

PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::db::EntityType& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::db::EntityType& value, const std::string& text);
PORVANE_CLIENT_CORE_EXPORT std::string save_minimal(const qorb::serialization::JsonOutputArchive&,
                                                    const sarvik::db::RelationType& value);
PORVANE_CLIENT_CORE_EXPORT void load_minimal(const qorb::serialization::JsonInputArchive&,
                                             sarvik::db::RelationType& value, const std::string& text);

} // namespace cereal

namespace sarvik::client::core::serialization {

using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;

template <class T, class Enable = void>
struct JsonValue;

template <class T>
void writeValue(JsonOutputArchive& ar, const T& value)
{
    JsonValue<T>::write(ar, value);
}

template <class T>
void readValue(JsonInputArchive& ar, T& value)
{
    JsonValue<T>::read(ar, value);
}

// A fresh value as a reader fills it: the entity model's values are made
// with their integer constructor.
template <class T>
T freshValue()
{
    if constexpr (std::is_base_of_v<db::ObservableComplexType, T>)
        return T(0);
    else
        return T{};
}

// Not inline: shared by every record's JSON.
class PORVANE_CLIENT_CORE_EXPORT JsonValueSupport
{
public:
    // Moves past the value at the reading position, whatever its kind.
    static void skipValue(JsonInputArchive& ar);
    // The registered writer and reader of an enumeration without a text form
    // of its own, by its Qt type name; throws when none is registered.
    static const qorb::serialization::SerializerFunctions::Serializer& enumWriter(int metaTypeId);
    static const qorb::serialization::SerializerFunctions::Deserializer& enumReader(int metaTypeId);
    [[noreturn]] static void outOfRange(const char* kind, std::int64_t value);
    [[noreturn]] static void notANumber(const char* name);
};

namespace detail {

template <class T, class = void>
struct HasMemberSave : std::false_type
{
};
template <class T>
struct HasMemberSave<T, std::void_t<decltype(std::declval<const T&>().save(std::declval<JsonOutputArchive&>()))>>
    : std::true_type
{
};

// An enumeration whose cereal minimal form is its text (the entity model's
// enumerations; cereal's own fallback gives a number and does not count).
template <class E, class = void>
struct HasTextForm : std::false_type
{
};
template <class E>
struct HasTextForm<
    E,
    std::enable_if_t<std::is_same_v<
        decltype(save_minimal(std::declval<const JsonOutputArchive&>(), std::declval<const E&>())), std::string>>>
    : std::true_type
{
};

template <class T>
constexpr bool isPlainNumber =
    std::is_same_v<T, bool> || std::is_same_v<T, int> || std::is_same_v<T, unsigned> || std::is_same_v<T, double>;

template <class T>
constexpr bool isQtScalar =
    std::is_same_v<
        T,
        QString> || std::is_same_v<T, QUuid> || std::is_same_v<T, QDate> || std::is_same_v<T, QTime> || std::is_same_v<T, QDateTime> || std::is_same_v<T, QByteArray>;

} // namespace detail

template <class T>
struct JsonValue<T, std::enable_if_t<detail::isPlainNumber<T>>>
{
    static void write(JsonOutputArchive& ar, T value)
    {
        ar.writeName();
        ar.saveValue(value);
    }
    static void read(JsonInputArchive& ar, T& value) { ar.loadValue(value); }
};

// 64-bit integers go through the archive's fixed-width forms (its long long
// form would be a string).
template <class T>
struct JsonValue<T, std::enable_if_t<std::is_same_v<T, qint64> || std::is_same_v<T, quint64>>>
{
    using Wire = std::conditional_t<std::is_same_v<T, qint64>, std::int64_t, std::uint64_t>;
    static void write(JsonOutputArchive& ar, T value)
    {
        ar.writeName();
        ar.saveValue(Wire(value));
    }
    static void read(JsonInputArchive& ar, T& value)
    {
        Wire wire = 0;
        ar.loadValue(wire);
        value = T(wire);
    }
};

// Written as an int; a number beyond 16 bits fails the read rather than being
// cut to its low bits.
template <>
struct JsonValue<quint16>
{
    static void write(JsonOutputArchive& ar, quint16 value)
    {
        ar.writeName();
        ar.saveValue(int(value));
    }
    static void read(JsonInputArchive& ar, quint16& value)
    {
        std::uint32_t wide = 0;
        ar.loadValue(wide);
        if (wide > 0xFFFFu)
            JsonValueSupport::outOfRange("unsigned 16-bit", wide);
        value = quint16(wide);
    }
};

template <>
struct JsonValue<std::string>
{
    static void write(JsonOutputArchive& ar, const std::string& value)
    {
        ar.writeName();
        ar.saveValue(value);
    }
    static void read(JsonInputArchive& ar, std::string& value) { ar.loadValue(value); }
};

template <class T>
struct JsonValue<T, std::enable_if_t<detail::isQtScalar<T>>>
{
    static void write(JsonOutputArchive& ar, const T& value)
    {
        ar.writeName();
        ar.saveValue(QtScalarJson::toText(value));
    }
    static void read(JsonInputArchive& ar, T& value)
    {
        std::string text;
        ar.loadValue(text);
        QtScalarJson::fromText(text, value);
    }
};

// Enumerations always travel as text: through their own text form where they
// have one, else through the function registered under their type name.
template <class E>
struct JsonValue<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static void write(JsonOutputArchive& ar, const E& value)
    {
        if constexpr (detail::HasTextForm<E>::value) {
            ar.writeName();
            ar.saveValue(save_minimal(std::as_const(ar), value));
        } else {
            static const auto& writer = JsonValueSupport::enumWriter(qMetaTypeId<E>());
            writer(ar, &value, qorb::nullopt);
        }
    }
    static void read(JsonInputArchive& ar, E& value)
    {
        if constexpr (detail::HasTextForm<E>::value) {
            std::string text;
            ar.loadValue(text);
            load_minimal(std::as_const(ar), value, text);
        } else {
            static const auto& reader = JsonValueSupport::enumReader(qMetaTypeId<E>());
            reader(ar, &value, qorb::nullopt);
        }
    }
};

// A flag set travels as the text of its set bits.
template <class E>
struct JsonValue<QFlags<E>>
{
    static void write(JsonOutputArchive& ar, const QFlags<E>& value)
    {
        ar.writeName();
        ar.saveValue(save_minimal(std::as_const(ar), value));
    }
    static void read(JsonInputArchive& ar, QFlags<E>& value)
    {
        std::string text;
        ar.loadValue(text);
        load_minimal(std::as_const(ar), value, text);
    }
};

// A data transfer record: its own object, filled by its save and load.
template <class T>
struct JsonValue<T, std::enable_if_t<detail::HasMemberSave<T>::value>>
{
    static void write(JsonOutputArchive& ar, const T& value)
    {
        ar.startNode();
        value.save(ar);
        ar.finishNode();
    }
    static void read(JsonInputArchive& ar, T& value)
    {
        ar.startNode();
        value.load(ar);
        ar.finishNode();
    }
};

// A value of the entity model, written by the entity model's serialize.
template <class T>
struct JsonValue<T, std::enable_if_t<std::is_base_of_v<db::ObservableComplexType, T>>>
{
    static void write(JsonOutputArchive& ar, const T& value)
    {
        ar.startNode();
        db::serialize(ar, const_cast<T&>(value)); // writing leaves it as it is
        ar.finishNode();
    }
    static void read(JsonInputArchive& ar, T& value)
    {
        ar.startNode();
        db::serialize(ar, value);
        ar.finishNode();
    }
};

template <>
struct JsonValue<QVariant>
{
    static void write(JsonOutputArchive& ar, const QVariant& value)
    {
        ar.startNode();
        cereal::save(ar, value);
        ar.finishNode();
    }
    static void read(JsonInputArchive& ar, QVariant& value)
    {
        ar.startNode();
        cereal::load(ar, value);
        ar.finishNode();
    }
};

// Present only when it holds a value; a read stores a fresh value read.
template <class T>
struct JsonValue<std::optional<T>>
{
    static void write(JsonOutputArchive& ar, const std::optional<T>& value)
    {
        Q_ASSERT(value); // the field leaves an empty optional out
        writeValue(ar, *value);
    }
    static void read(JsonInputArchive& ar, std::optional<T>& value)
    {
        T fresh = freshValue<T>();
        readValue(ar, fresh);
        value = std::move(fresh);
    }
};

// cereal's pointer object: numbered, with the dynamic type's name where the
// pointer is polymorphic.
template <class T>
struct JsonValue<std::shared_ptr<T>>
{
    static void write(JsonOutputArchive& ar, const std::shared_ptr<T>& value) { ar(value); }
    static void read(JsonInputArchive& ar, std::shared_ptr<T>& value) { ar(value); }
};

namespace detail {

template <class List>
void writeArray(JsonOutputArchive& ar, const List& list)
{
    ar.startNode();
    ar.makeArray();
    for (const auto& element : list)
        writeValue(ar, element);
    ar.finishNode();
}

// Elements already in the list are read in place; the list takes the array's
// length.
template <class T, class List>
void readArray(JsonInputArchive& ar, List& list)
{
    ar.startNode();
    cereal::size_type size = 0;
    ar.loadSize(size);
    const int length = int(size);
    while (list.size() > length)
        list.removeLast();
    while (list.size() < length)
        list.append(freshValue<T>());
    for (int i = 0; i < length; ++i)
        readValue(ar, list[i]);
    ar.finishNode();
}

} // namespace detail

template <class T>
struct JsonValue<QList<T>>
{
    static void write(JsonOutputArchive& ar, const QList<T>& list) { detail::writeArray(ar, list); }
    static void read(JsonInputArchive& ar, QList<T>& list) { detail::readArray<T>(ar, list); }
};

template <>
struct JsonValue<QStringList>
{
    static void write(JsonOutputArchive& ar, const QStringList& list) { detail::writeArray(ar, list); }
    static void read(JsonInputArchive& ar, QStringList& list) { detail::readArray<QString>(ar, list); }
};

template <class T>
struct JsonValue<QVector<T>>
{
    static void write(JsonOutputArchive& ar, const QVector<T>& list) { detail::writeArray(ar, list); }
    static void read(JsonInputArchive& ar, QVector<T>& list) { detail::readArray<T>(ar, list); }
};

// An array in the set's own order; a read replaces the set, repeats dropped.
template <class T>
struct JsonValue<QSet<T>>
{
    static void write(JsonOutputArchive& ar, const QSet<T>& set) { detail::writeArray(ar, set); }
    static void read(JsonInputArchive& ar, QSet<T>& set)
    {
        QList<T> list;
        detail::readArray<T>(ar, list);
        set = QSet<T>(list.cbegin(), list.cend());
    }
};

// The member name a map key travels as, and back.
template <class K, class Enable = void>
struct JsonKey;

template <>
struct PORVANE_CLIENT_CORE_EXPORT JsonKey<int>
{
    static std::string toName(const JsonOutputArchive& ar, int key);
    // Only a whole decimal number is a key.
    static int fromName(const JsonInputArchive& ar, const char* name);
};

template <>
struct PORVANE_CLIENT_CORE_EXPORT JsonKey<QString>
{
    static std::string toName(const JsonOutputArchive& ar, const QString& key);
    static QString fromName(const JsonInputArchive& ar, const char* name);
};

// "yyyy-MM-dd"; a name that is no date gives the invalid date.
template <>
struct PORVANE_CLIENT_CORE_EXPORT JsonKey<QDate>
{
    static std::string toName(const JsonOutputArchive& ar, const QDate& key);
    static QDate fromName(const JsonInputArchive& ar, const char* name);
};

template <class E>
struct JsonKey<E, std::enable_if_t<std::is_enum_v<E>>>
{
    static_assert(detail::HasTextForm<E>::value, "a map keyed by an enumeration needs the enumeration's text form");
    static std::string toName(const JsonOutputArchive& ar, const E& key) { return save_minimal(ar, key); }
    static E fromName(const JsonInputArchive& ar, const char* name)
    {
        E key{};
        load_minimal(ar, key, std::string(name));
        return key;
    }
};

// An object with one member per distinct key, in ascending key order. A read
// replaces the map; a key named twice keeps the later value, once.
template <class K, class V>
struct JsonValue<QMap<K, V>>
{
    static void write(JsonOutputArchive& ar, const QMap<K, V>& map)
    {
        ar.startNode();
        for (auto it = map.cbegin(); it != map.cend();) {
            const std::string name = JsonKey<K>::toName(ar, it.key());
            ar.setNextName(name.c_str());
            writeValue(ar, it.value()); // the latest value of a repeated key comes first
            const K key = it.key();
            while (it != map.cend() && it.key() == key)
                ++it;
        }
        ar.finishNode();
    }
    static void read(JsonInputArchive& ar, QMap<K, V>& map)
    {
        ar.startNode();
        map.clear();
        while (const char* name = ar.getNodeName()) {
            const K key = JsonKey<K>::fromName(ar, name);
            V value = freshValue<V>();
            readValue(ar, value);
            map.insert(key, std::move(value));
        }
        ar.finishNode();
    }
};

} // namespace sarvik::client::core::serialization

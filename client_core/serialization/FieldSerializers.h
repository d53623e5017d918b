#pragma once

// The field-by-field JSON of the data transfer records. A record's save and
// load each build the same list of (key, field serializer) pairs, one per
// member in the record's order, and hand it to saveFields or loadFields:
//
//   namespace {
//   template <class Record>
//   auto fieldsOf(Record& r)
//   {
//       return fieldList(SARVIK_JSON_FIELD(r, productName_), SARVIK_JSON_FIELD(r, publisher_));
//   }
//   } // namespace
//   SARVIK_JSON_RECORD(sarvik::common::XlsxExportTheme, fieldsOf)
//
// The record declares, in its header, the two member templates that cereal
// calls (defined by SARVIK_JSON_RECORD for the JSON archives only):
//
//   template <class Archive> void save(Archive& ar) const;
//   template <class Archive> void load(Archive& ar);
//
// Writing emits the members in list order, empty optionals left out. Reading
// takes the members in the document's order, skips unknown ones and leaves a
// member whose key is absent as it was (optionals are emptied first).

#include "porvane_client_core_export.h"

#include "serialization/JsonValue.h"

#include "qorb/serialization/SerializableData.h"

#include <cstddef>
#include <functional>
#include <utility>
#include <vector>

namespace sarvik::client::core::serialization {

using Stage = qorb::serialization::SerializableData::SerializationStage;

template <class Archive>
using FieldSerializer = std::function<void(Archive& ar, const char* name, Stage stage)>;

template <class Archive>
using FieldList = std::vector<std::pair<const char*, FieldSerializer<Archive>>>;

PORVANE_CLIENT_CORE_EXPORT void saveFields(JsonOutputArchive& ar, const FieldList<JsonOutputArchive>& fields);
PORVANE_CLIENT_CORE_EXPORT void loadFields(JsonInputArchive& ar, const FieldList<JsonInputArchive>& fields);

// A member's key: its name without the trailing underscore ("userName_"
// travels as "userName"; a name without one travels whole). Built at compile
// time, so a list costs no key allocation.
template <std::size_t N>
struct FieldKey
{
    char text[N]{};

    constexpr explicit FieldKey(const char (&name)[N])
    {
        const std::size_t length = (N >= 2 && name[N - 2] == '_') ? N - 2 : N - 1;
        for (std::size_t i = 0; i < length; ++i)
            text[i] = name[i];
    }
};

namespace detail {

template <class T>
struct IsOptional : std::false_type
{
};
template <class T>
struct IsOptional<std::optional<T>> : std::true_type
{
};

} // namespace detail

// The field serializer of one member; it acts in the transfer stage only,
// and an optional one also empties its member when a read prepares.
template <class T>
std::pair<const char*, FieldSerializer<JsonOutputArchive>> field(const char* key, const T& member)
{
    return {key, [member = &member](JsonOutputArchive& ar, const char* name, Stage stage) {
                if (stage != Stage::Transfer)
                    return;
                if constexpr (detail::IsOptional<T>::value) {
                    if (!member->has_value())
                        return;
                }
                ar.setNextName(name);
                writeValue(ar, *member);
            }};
}

template <class T>
std::pair<const char*, FieldSerializer<JsonInputArchive>> field(const char* key, T& member)
{
    return {key, [member = &member](JsonInputArchive& ar, const char* name, Stage stage) {
                if (stage == Stage::Prepare) {
                    if constexpr (detail::IsOptional<T>::value)
                        member->reset();
                    return;
                }
                if (stage != Stage::Transfer)
                    return;
                ar.setNextName(name);
                readValue(ar, *member);
            }};
}

template <class First, class... Rest>
std::vector<std::decay_t<First>> fieldList(First&& first, Rest&&... rest)
{
    std::vector<std::decay_t<First>> list;
    list.reserve(1 + sizeof...(Rest));
    list.push_back(std::forward<First>(first));
    (list.push_back(std::forward<Rest>(rest)), ...);
    return list;
}

} // namespace sarvik::client::core::serialization

#define SARVIK_JSON_KEY(member)                                                                                        \
    ([]() -> const char* {                                                                                             \
        static constexpr ::sarvik::client::core::serialization::FieldKey key(#member);                                 \
        return key.text;                                                                                               \
    }())

// The pair of one member of the record r: its key and its field serializer.
#define SARVIK_JSON_FIELD(r, member) ::sarvik::client::core::serialization::field(SARVIK_JSON_KEY(member), (r).member)

// Defines Type's save and load from fieldsOf(record), for the JSON archives.
#define SARVIK_JSON_RECORD(Type, fieldsOf)                                                                             \
    template <class Archive>                                                                                           \
    void Type::save(Archive& ar) const                                                                                 \
    {                                                                                                                  \
        ::sarvik::client::core::serialization::saveFields(ar, fieldsOf(*this));                                        \
    }                                                                                                                  \
    template <class Archive>                                                                                           \
    void Type::load(Archive& ar)                                                                                       \
    {                                                                                                                  \
        ::sarvik::client::core::serialization::loadFields(ar, fieldsOf(*this));                                        \
    }                                                                                                                  \
    template void Type::save<::qorb::serialization::JsonOutputArchive>(::qorb::serialization::JsonOutputArchive&)      \
        const;                                                                                                         \
    template void Type::load<::qorb::serialization::JsonInputArchive>(::qorb::serialization::JsonInputArchive&);

#pragma once

// The four registry functions of one type, by its kind, and their entry
// under the type's name. Include where registrations are made: it pulls in
// cereal and the JSON of every member kind.

#include "serialization/JsonValue.h"

#include "qorb/serialization/DTOSerializers.h"
#include "qorb/serialization/EnumSerializers.h"

#include <QMetaType>
#include <QVariant>

#include <string>
#include <utility>

namespace sarvik::client::core::serialization {

using qorb::serialization::SerializerFunctions;

// The Qt metatype a variant holds T under. The entity model's values have no
// declared metatype; they are registered under their registry name on first
// use, so a variant's type name is the key its functions are found by.
template <class T>
struct VariantType
{
    static int id(const char* typeName)
    {
        if constexpr (QMetaTypeId2<T>::Defined) {
            Q_UNUSED(typeName);
            return qMetaTypeId<T>();
        } else {
            static const int registered = qRegisterMetaType<T>(typeName);
            return registered;
        }
    }

    // The T a variant holds, else its conversion to T, else a fresh T.
    static T from(const QVariant& variant, const char* typeName)
    {
        const int typeId = id(typeName);
        if (variant.userType() == typeId)
            return *static_cast<const T*>(variant.constData());
        QVariant converted = variant;
        if (variant.isValid() && converted.convert(typeId))
            return *static_cast<const T*>(converted.constData());
        return freshValue<T>();
    }

    static void store(QVariant& variant, const T& value, const char* typeName)
    {
        variant = QVariant(id(typeName), &value);
    }
};

// The registry functions of a value that writeValue and readValue serve.
// A name given names the member; without it the value is the next one. A
// variant read is stored only once the whole value is read.
template <class T>
struct RegisteredFunctions
{
    static void write(JsonOutputArchive& ar, const T& value, const SerializerFunctions::NodeName& name)
    {
        if (name)
            ar.setNextName(name->c_str());
        writeValue(ar, value);
        ar.setNextName(nullptr); // inside an array a name is not written; never leave it pending
    }

    static void read(JsonInputArchive& ar, T& value, const SerializerFunctions::NodeName& name)
    {
        if (name)
            ar.setNextName(name->c_str());
        readValue(ar, value);
    }

    template <class Registry>
    static void enter(const std::string& typeName)
    {
        // The key's text lives as long as the registry: the map never drops it.
        Registry::serializers[typeName] = [](JsonOutputArchive& ar, const void* value,
                                             SerializerFunctions::NodeName name) {
            write(ar, *static_cast<const T*>(value), name);
        };
        Registry::deserializers[typeName] = [](JsonInputArchive& ar, void* value, SerializerFunctions::NodeName name) {
            read(ar, *static_cast<T*>(value), name);
        };
        const char* key = Registry::serializers.find(typeName)->first.c_str();
        // Known to Qt from now on, so an envelope naming the type finds it
        // before anything else has used the type.
        VariantType<T>::id(key);
        Registry::qserializers[typeName] = [key](JsonOutputArchive& ar, const QVariant& variant,
                                                 SerializerFunctions::NodeName name) {
            write(ar, VariantType<T>::from(variant, key), name);
        };
        Registry::qdeserializers[typeName] = [key](JsonInputArchive& ar, QVariant& variant,
                                                   SerializerFunctions::NodeName name) {
            T value = freshValue<T>();
            read(ar, value, name);
            VariantType<T>::store(variant, value, key);
        };
    }
};

// A data transfer record, a value or an enumeration of the entity model: all
// of them go to DTOSerializers.
template <class T>
void registerDto(const std::string& typeName)
{
    RegisteredFunctions<T>::template enter<qorb::serialization::DTOSerializers>(typeName);
}

} // namespace sarvik::client::core::serialization

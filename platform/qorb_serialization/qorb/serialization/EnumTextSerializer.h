#pragma once

#include "qorb/serialization/EnumSerializers.h"

#include <QMetaType>
#include <QString>
#include <QStringList>

#include <cereal/types/string.hpp>

#include <string>

namespace qorb::serialization {

// Writes an enumeration as the text of its value and reads it back by exact,
// case-sensitive match. Texts are given in value order from 0; a value without
// a text is written as "", and a text that names no value leaves the target
// as it was. Include only where a registration is made: it pulls in cereal.
template <typename E>
class EnumTextSerializer
{
public:
    explicit EnumTextSerializer(QStringList texts) : texts_(std::move(texts)) {}

    QString toText(E value) const { return texts_.value(static_cast<int>(value)); }

    bool fromText(const QString& text, E& value) const
    {
        const int index = texts_.indexOf(text);
        if (index < 0)
            return false;
        value = static_cast<E>(index);
        return true;
    }

    // The value a variant holds: its own when it holds E, else its conversion
    // to E, else 0.
    static E fromVariant(const QVariant& variant)
    {
        const int typeId = qMetaTypeId<E>();
        if (variant.userType() == typeId)
            return variant.value<E>();
        QVariant converted = variant;
        return converted.convert(typeId) ? converted.value<E>() : static_cast<E>(0);
    }

    void write(JsonOutputArchive& ar, E value, const EnumSerializers::NodeName& name) const
    {
        const std::string text = toText(value).toStdString();
        if (name)
            ar(cereal::make_nvp(name->c_str(), text));
        else
            ar(text);
    }

    // The value read, or false when the text names none.
    bool read(JsonInputArchive& ar, E& value, const EnumSerializers::NodeName& name) const
    {
        std::string text;
        if (name)
            ar(cereal::make_nvp(name->c_str(), text));
        else
            ar(text);
        return fromText(QString::fromStdString(text), value);
    }

    // Enters the four conversions under the type name, replacing earlier ones.
    // A variant read from a text that names no value holds the value 0.
    static void registerAs(const std::string& typeName, QStringList texts)
    {
        const EnumTextSerializer self(std::move(texts));
        EnumSerializers::serializers[typeName] = [self](JsonOutputArchive& ar, const void* value,
                                                        const EnumSerializers::NodeName& name) {
            self.write(ar, *static_cast<const E*>(value), name);
        };
        EnumSerializers::deserializers[typeName] = [self](JsonInputArchive& ar, void* value,
                                                          const EnumSerializers::NodeName& name) {
            self.read(ar, *static_cast<E*>(value), name);
        };
        EnumSerializers::qserializers[typeName] = [self](JsonOutputArchive& ar, const QVariant& variant,
                                                         const EnumSerializers::NodeName& name) {
            self.write(ar, fromVariant(variant), name);
        };
        EnumSerializers::qdeserializers[typeName] = [self](JsonInputArchive& ar, QVariant& variant,
                                                           const EnumSerializers::NodeName& name) {
            E value{};
            self.read(ar, value, name);
            variant = QVariant::fromValue(value);
        };
    }

private:
    QStringList texts_;
};

} // namespace qorb::serialization

#pragma once

#include <QVariant>

#include <functional>
#include <optional>
#include <string>
#include <unordered_map>

namespace cereal {
class JSONOutputArchive;
class JSONInputArchive;
} // namespace cereal

namespace qorb::serialization {

// Maps from a type's name to its serializer functions. Written only while
// libraries and programs initialise their statics, read afterwards.
template <typename Fn>
using SerializerMap = std::unordered_map<std::string, std::function<Fn>>;

using Serializer = void(cereal::JSONOutputArchive&, const void*, std::optional<std::string>);
using Deserializer = void(cereal::JSONInputArchive&, void*, std::optional<std::string>);
using QSerializer = void(cereal::JSONOutputArchive&, const QVariant&, std::optional<std::string>);
using QDeserializer = void(cereal::JSONInputArchive&, QVariant&, std::optional<std::string>);

} // namespace qorb::serialization

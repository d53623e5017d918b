#pragma once

// Writing and reading small JSON documents in the serialization tests.

#include "qorb/serialization/JsonArchives.h"

#include <rapidjson/document.h>
#include <rapidjson/stringbuffer.h>
#include <rapidjson/writer.h>

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <exception>
#include <functional>
#include <sstream>
#include <string>

namespace jsontest {

using qorb::serialization::JsonInputArchive;
using qorb::serialization::JsonOutputArchive;

// The document write produces, on one line: cereal's own line breaks dropped.
template <class Write>
std::string writeJson(Write write)
{
    std::ostringstream out;
    {
        JsonOutputArchive ar(out, JsonOutputArchive::Options::NoIndent());
        write(ar);
    }
    std::string text = out.str();
    text.erase(std::remove(text.begin(), text.end(), '\n'), text.end());
    return text;
}

template <class Read>
void readJson(const std::string& text, Read read)
{
    std::istringstream in(text);
    JsonInputArchive ar(in);
    read(ar);
}

// {"value": <the value>} and back.
template <class T>
std::string valueJson(const T& value)
{
    return writeJson([&](JsonOutputArchive& ar) { ar(cereal::make_nvp("value", value)); });
}

template <class T>
void readValueJson(const std::string& text, T& value)
{
    readJson(text, [&](JsonInputArchive& ar) { ar(cereal::make_nvp("value", value)); });
}

inline QString q(const std::string& text)
{
    return QString::fromStdString(text);
}

// What f throws, or "no error".
inline std::string errorOf(const std::function<void()>& f)
{
    try {
        f();
    } catch (const std::exception& e) {
        return e.what();
    }
    return "no error";
}

inline rapidjson::Document parse(const std::string& json)
{
    rapidjson::Document document;
    document.Parse(json.c_str());
    Q_ASSERT(!document.HasParseError());
    return document;
}

inline std::string text(const rapidjson::Value& value)
{
    rapidjson::StringBuffer buffer;
    rapidjson::Writer<rapidjson::StringBuffer> writer(buffer);
    value.Accept(writer);
    return buffer.GetString();
}

// The member names of the record in {"value": {...}}, in their order; of the
// nested object under the key when one is given.
inline QStringList keysOf(const std::string& json, const char* nested = nullptr)
{
    const rapidjson::Document document = parse(json);
    const rapidjson::Value* object = &document["value"];
    if (nested)
        object = &(*object)[nested];
    QStringList keys;
    for (auto it = object->MemberBegin(); it != object->MemberEnd(); ++it)
        keys << QString::fromUtf8(it->name.GetString());
    return keys;
}

// The record's document with its members in reverse order.
inline std::string reversed(const std::string& json)
{
    rapidjson::Document document = parse(json);
    rapidjson::Value& record = document["value"];
    rapidjson::Value turned(rapidjson::kObjectType);
    for (auto it = record.MemberEnd(); it != record.MemberBegin();) {
        --it;
        turned.AddMember(it->name, it->value, document.GetAllocator());
    }
    record = turned;
    return text(document);
}

} // namespace jsontest

#pragma once

// Writing and reading small JSON documents in the serialization tests.

#include "qorb/serialization/JsonArchives.h"

#include <QByteArray>
#include <QString>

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

} // namespace jsontest

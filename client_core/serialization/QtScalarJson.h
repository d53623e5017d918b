#pragma once

#include "porvane_client_core_export.h"

#include "qorb/serialization/JsonArchives.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>
#include <QTime>
#include <QUuid>

#include <string>

namespace sarvik::client::core::serialization {

// The one JSON string each Qt value type travels as. Reading a text that does
// not parse gives the type's null or invalid value, never an error; only a
// JSON value of the wrong kind fails (in the archive).
class PORVANE_CLIENT_CORE_EXPORT QtScalarJson
{
public:
    static std::string toText(const QString& value);
    static std::string toText(const QUuid& value);
    static std::string toText(const QDate& value);
    static std::string toText(const QTime& value);
    // ISO 8601 with milliseconds and the value's offset from UTC ("Z" for
    // UTC), so the text names one instant whatever the reader's time zone.
    static std::string toText(const QDateTime& value);
    // "<NULL>" for a null array, else Base64.
    static std::string toText(const QByteArray& value);

    static void fromText(const std::string& text, QString& value);
    static void fromText(const std::string& text, QUuid& value);
    static void fromText(const std::string& text, QDate& value);
    static void fromText(const std::string& text, QTime& value);
    // Also reads the older forms without an offset ("yyyy-MM-dd hh:mm:ss.zzz",
    // then without milliseconds) as local time; a text with an offset gives
    // the same instant in local time.
    static void fromText(const std::string& text, QDateTime& value);
    static void fromText(const std::string& text, QByteArray& value);
};

} // namespace sarvik::client::core::serialization

// cereal's minimal form: each of these values is one JSON string wherever an
// archive meets it.
namespace cereal {

#define SARVIK_QT_SCALAR_JSON(Type)                                                                                    \
    inline std::string save_minimal(const qorb::serialization::JsonOutputArchive&, const Type& value)                  \
    {                                                                                                                  \
        return sarvik::client::core::serialization::QtScalarJson::toText(value);                                       \
    }                                                                                                                  \
    inline void load_minimal(const qorb::serialization::JsonInputArchive&, Type& value, const std::string& text)       \
    {                                                                                                                  \
        sarvik::client::core::serialization::QtScalarJson::fromText(text, value);                                      \
    }

SARVIK_QT_SCALAR_JSON(QString)
SARVIK_QT_SCALAR_JSON(QUuid)
SARVIK_QT_SCALAR_JSON(QDate)
SARVIK_QT_SCALAR_JSON(QTime)
SARVIK_QT_SCALAR_JSON(QDateTime)
SARVIK_QT_SCALAR_JSON(QByteArray)

#undef SARVIK_QT_SCALAR_JSON

} // namespace cereal

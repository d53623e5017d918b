#include "serialization/QtScalarJson.h"

namespace sarvik::client::core::serialization {

namespace {

const char kNullBytes[] = "<NULL>";

QString utf8(const std::string& text)
{
    return QString::fromUtf8(text.data(), int(text.size()));
}

std::string latin1(const QString& text)
{
    const QByteArray bytes = text.toLatin1();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

} // namespace

std::string QtScalarJson::toText(const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    return std::string(bytes.constData(), size_t(bytes.size()));
}

std::string QtScalarJson::toText(const QUuid& value)
{
    return latin1(value.toString());
}

std::string QtScalarJson::toText(const QDate& value)
{
    return value.isValid() ? latin1(value.toString(Qt::ISODate)) : std::string();
}

std::string QtScalarJson::toText(const QTime& value)
{
    return value.isValid() ? latin1(value.toString(QStringLiteral("hh:mm:ss.zzz"))) : std::string();
}

std::string QtScalarJson::toText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    // Qt writes no offset for local time; name it, so the text is one instant.
    if (value.timeSpec() == Qt::LocalTime)
        return latin1(value.toOffsetFromUtc(value.offsetFromUtc()).toString(Qt::ISODateWithMs));
    return latin1(value.toString(Qt::ISODateWithMs));
}

std::string QtScalarJson::toText(const QByteArray& value)
{
    if (value.isNull())
        return kNullBytes;
    const QByteArray base64 = value.toBase64();
    return std::string(base64.constData(), size_t(base64.size()));
}

void QtScalarJson::fromText(const std::string& text, QString& value)
{
    value = utf8(text);
}

void QtScalarJson::fromText(const std::string& text, QUuid& value)
{
    value = QUuid(utf8(text));
}

void QtScalarJson::fromText(const std::string& text, QDate& value)
{
    value = QDate::fromString(utf8(text), Qt::ISODate);
}

void QtScalarJson::fromText(const std::string& text, QTime& value)
{
    value = QTime::fromString(utf8(text), QStringLiteral("hh:mm:ss.zzz"));
}

void QtScalarJson::fromText(const std::string& text, QDateTime& value)
{
    const QString string = utf8(text);
    // The older local forms have a space where ISO text has its "T".
    if (string.size() <= 10 || string.at(10) != QLatin1Char('T')) {
        value = QDateTime::fromString(string, QStringLiteral("yyyy-MM-dd hh:mm:ss.zzz"));
        if (!value.isValid())
            value = QDateTime::fromString(string, QStringLiteral("yyyy-MM-dd hh:mm:ss"));
        if (value.isValid())
            return;
    }
    value = QDateTime::fromString(string, Qt::ISODateWithMs);
    if (value.isValid())
        value = value.toLocalTime();
}

void QtScalarJson::fromText(const std::string& text, QByteArray& value)
{
    if (text == kNullBytes) {
        value = QByteArray();
        return;
    }
    value = QByteArray::fromBase64(QByteArray(text.data(), int(text.size())));
    if (value.isNull())
        value = QByteArray("");
}

} // namespace sarvik::client::core::serialization

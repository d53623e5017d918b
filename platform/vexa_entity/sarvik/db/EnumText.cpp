#include "sarvik/db/EnumText.h"

#include <QStringList>

#include <algorithm>
#include <stdexcept>

namespace sarvik::db {

EnumText::EnumText(const char* enumName, const EnumValueName* values, int count, bool flags)
    : _enumName(enumName), _values(values), _count(count), _flags(flags)
{
}

const EnumValueName* EnumText::find(int value) const
{
    const EnumValueName* end = _values + _count;
    const EnumValueName* it =
        std::lower_bound(_values, end, value, [](const EnumValueName& v, int x) { return v.value < x; });
    return it != end && it->value == value ? it : nullptr;
}

void EnumText::fail(const QString& what) const
{
    throw std::invalid_argument(
        QStringLiteral("%1 is no value of %2").arg(what, QLatin1String(_enumName)).toStdString());
}

QString EnumText::toText(int value) const
{
    if (const EnumValueName* v = find(value))
        return QLatin1String(v->name);
    if (!_flags || value < 0)
        fail(QString::number(value));
    QStringList names;
    int rest = value;
    for (int i = 0; i < _count; ++i) {
        const int bit = _values[i].value;
        if (bit > 0 && (rest & bit) == bit) {
            names << QLatin1String(_values[i].name);
            rest &= ~bit;
        }
    }
    if (rest != 0)
        fail(QString::number(value));
    return names.join(QLatin1Char('|'));
}

int EnumText::fromText(const QString& text) const
{
    for (int i = 0; i < _count; ++i) {
        if (text == QLatin1String(_values[i].name))
            return _values[i].value;
    }
    if (!_flags)
        fail(QLatin1Char('"') + text + QLatin1Char('"'));
    int value = 0;
    for (const QString& part : text.split(QLatin1Char('|'), Qt::SkipEmptyParts)) {
        const auto* end = _values + _count;
        const auto* it =
            std::find_if(_values, end, [&](const EnumValueName& v) { return part == QLatin1String(v.name); });
        if (it == end)
            fail(QLatin1Char('"') + text + QLatin1Char('"'));
        value |= it->value;
    }
    return value;
}

int EnumText::fromInt(int value) const
{
    if (!find(value))
        toText(value); // accepts flag sets, throws for the rest
    return value;
}

QString EnumText::description(int value) const
{
    if (const EnumValueName* v = find(value))
        return QString::fromUtf8(v->description);
    return toText(value);
}

} // namespace sarvik::db

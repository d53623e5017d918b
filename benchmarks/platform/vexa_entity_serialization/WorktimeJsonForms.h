#pragma once

// The text forms of the aggregated worktime record's values, as the records'
// JSON writes them: dates "yyyy-MM-dd", date-times ISO 8601 with their offset
// and milliseconds, the balance status by name.
#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QString>

#include <cstring>
#include <optional>

namespace worktimebench {

inline QByteArray dateText(const QDate& date)
{
    return date.isValid() ? date.toString(Qt::ISODate).toLatin1() : QByteArray();
}

inline QDate dateFromText(const QString& text)
{
    return QDate::fromString(text, Qt::ISODate);
}

inline QByteArray dateTimeText(const QDateTime& value)
{
    if (!value.isValid())
        return {};
    const QDateTime named = value.timeSpec() == Qt::LocalTime ? value.toOffsetFromUtc(value.offsetFromUtc()) : value;
    return named.toString(Qt::ISODateWithMs).toLatin1();
}

inline QDateTime dateTimeFromText(const QString& text)
{
    const QDateTime value = QDateTime::fromString(text, Qt::ISODateWithMs);
    return value.isValid() ? value.toLocalTime() : value;
}

constexpr const char* kBalanceStatusTexts[] = {"Pending", "Successful", "VerificationFailed", "Error"};

inline const char* balanceStatusText(int value)
{
    return value >= 0 && value < 4 ? kBalanceStatusTexts[value] : "";
}

inline int balanceStatusFromText(const char* text)
{
    for (int i = 0; i < 4; ++i) {
        if (std::strcmp(kBalanceStatusTexts[i], text) == 0)
            return i;
    }
    return 0;
}

// The value to write, none for an empty optional.
template <class T>
const T* held(const T& value)
{
    return &value;
}
template <class T>
const T* held(const std::optional<T>& value)
{
    return value ? &*value : nullptr;
}

// "userName_" travels as "userName".
inline QByteArray keyOf(const char* memberName)
{
    const QByteArray name(memberName);
    return name.endsWith('_') ? name.left(name.size() - 1) : name;
}

} // namespace worktimebench

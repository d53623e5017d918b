#include "sarvik/common/CalendarIcon.h"

#include "sarvik/db/DayOffType.h"
#include "sarvik/db/DayType.h"

#include <QRegularExpression>

namespace sarvik::common {

const QString CalendarIcon::dayTypeIconName = QStringLiteral("day-type");

CalendarIcon::CalendarIcon(const QString& text, bool greyed)
    : path(text.startsWith(QLatin1String(":/")) ? text : pathOf(text, greyed))
{
}

CalendarIcon::CalendarIcon(const std::shared_ptr<db::DayOffType>& type, bool greyed)
    : CalendarIcon(type ? type->getIcon() : QString(), greyed)
{
}

CalendarIcon::CalendarIcon(const std::shared_ptr<db::DayType>& type, bool greyed)
    : CalendarIcon(type ? dayTypeIconName : QString(), greyed)
{
}

QString CalendarIcon::toString() const
{
    return path;
}

// Names come from stored data: only plain names may become a path.
QString CalendarIcon::pathOf(const QString& name, bool greyed)
{
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plainName.match(name).hasMatch())
        return QString();
    return QStringLiteral(":/images/calendar/%1%2.svg").arg(name, greyed ? QStringLiteral("_greyed") : QString());
}

} // namespace sarvik::common

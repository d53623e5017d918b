/*
 * Turns a day type, day-off type, day status or plain name into the resource path of an SVG
 * picture. Names pass through pathOf(), which checks them and adds the greyed suffix, while text
 * that already starts with ":/" is taken over as it is. An empty path stands for no picture.
 */
#include "sarvik/common/CalendarIcon.h"

#include "sarvik/db/DayOffType.h"
#include "sarvik/db/DayType.h"

#include <QRegularExpression>

namespace sarvik::common {

const QString CalendarIcon::dayTypeIconName = QStringLiteral("day-type");

// greyed has no effect on a ready path, which carries its variant in its file name already.
CalendarIcon::CalendarIcon(const QString& text, bool greyed)
    : path(text.startsWith(QLatin1String(":/")) ? text : pathOf(text, greyed))
{
}

CalendarIcon::CalendarIcon(const std::shared_ptr<db::DayOffType>& type, bool greyed)
    : CalendarIcon(type ? type->getIcon() : QString(), greyed)
{
}

// All day types share one picture; a null type becomes an empty name, which pathOf() turns into an
// empty path.
CalendarIcon::CalendarIcon(const std::shared_ptr<db::DayType>& type, bool greyed)
    : CalendarIcon(type ? dayTypeIconName : QString(), greyed)
{
}

namespace {

QString statusIconName(db::DayStatusIcons status)
{
    using S = db::DayStatusIcons;
    switch (status) {
    case S::Empty:
        return QStringLiteral("status-empty");
    case S::Ok:
        return QStringLiteral("status-ok");
    case S::Pending:
        return QStringLiteral("status-pending");
    case S::Plain:
        return QStringLiteral("status-plain");
    case S::Problem:
        return QStringLiteral("status-problem");
    case S::Warning:
        return QStringLiteral("status-warning");
    case S::NoData:
        return QStringLiteral("status-no-data");
    case S::RestDay:
        return QStringLiteral("status-rest-day");
    case S::PlainAlternate:
        return QStringLiteral("status-plain-alternate");
    }
    // Reached by a number cast to the enum that matches no case; the constructor then leaves the
    // path empty.
    return QString();
}

} // namespace

CalendarIcon::CalendarIcon(db::DayStatusIcons status, int requestState, int greyed,
                           const std::shared_ptr<IEntityService>&)
{
    // Ok with requestState 1 and greyed 1 gives ":/images/calendar/status-ok_req_greyed.svg"; with
    // requestState 2 the "_req" part is left out.
    const QString name = statusIconName(status);
    if (!name.isEmpty())
        path = pathOf(requestState == 1 ? name + QStringLiteral("_req") : name, greyed != 0);
}

QString CalendarIcon::toString() const
{
    return path;
}

// Names come from stored data: only plain names may become a path.
QString CalendarIcon::pathOf(const QString& name, bool greyed)
{
    // Dots and slashes do not match, so a stored name such as "../x" cannot point outside the
    // calendar folder.
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z0-9_-]+$"));
    if (!plainName.match(name).hasMatch())
        return QString();
    return QStringLiteral(":/images/calendar/%1%2.svg").arg(name, greyed ? QStringLiteral("_greyed") : QString());
}

} // namespace sarvik::common

#pragma once

#include "vexa_common_export.h"

#include "sarvik/db/DayStatusIcons.h"

#include <QString>

#include <memory>

namespace sarvik::db {
class DayOffType;
class DayType;
} // namespace sarvik::db

namespace sarvik::common {

class IEntityService;

// The small picture that marks a kind of day in calendars, lists and menus.
// It travels as text: the resource path of the picture, which callers turn
// into an icon and which a later CalendarIcon takes back unchanged. Stored
// icon names (a day-off type's icon) name a picture of the calendar set.
class VEXA_COMMON_EXPORT CalendarIcon
{
public:
    // A resource path is kept as it is; any other text names a picture of
    // the calendar set. An empty or malformed name gives no picture.
    CalendarIcon(const QString& text, bool greyed);
    CalendarIcon(const std::shared_ptr<db::DayOffType>& type, bool greyed);
    CalendarIcon(const std::shared_ptr<db::DayType>& type, bool greyed);
    // A day's status picture; a pending request (requestState 1) takes the
    // "_req" variant, a nonzero greyed the greyed one. The service is not
    // needed for the status pictures.
    CalendarIcon(db::DayStatusIcons status, int requestState, int greyed,
                 const std::shared_ptr<IEntityService>& service);

    // The resource path; empty when there is no picture.
    QString toString() const;
    operator QString() const { return toString(); }
    bool isNull() const { return path.isEmpty(); }

    static const QString dayTypeIconName;

private:
    static QString pathOf(const QString& name, bool greyed);

    QString path;
};

} // namespace sarvik::common

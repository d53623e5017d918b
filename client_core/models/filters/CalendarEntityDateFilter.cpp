/*
 * Keeps calendar rows within a date range whose two ends are set independently, each change
 * signalling that rows must be tested again.
 */
#include "models/filters/CalendarEntityDateFilter.h"

#include "sarvik/db/CalendarException.h"
#include "sarvik/db/UserCalendarEntryAbstract.h"

namespace sarvik::client::core {

CalendarEntityDateFilter::CalendarEntityDateFilter(QObject* parent) : EntityModelFilter(parent) {}

void CalendarEntityDateFilter::setFromDate(const QDate& date)
{
    fromDate = date;
    Q_EMIT invalidated();
}

void CalendarEntityDateFilter::setToDate(const QDate& date)
{
    toDate = date;
    Q_EMIT invalidated();
}

bool CalendarEntityDateFilter::filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity)
{
    QDate date;
    // The casts give null for a null entity too, so that ends in the refusal below.
    if (const auto* exception = dynamic_cast<const db::CalendarException*>(entity.get()))
        date = exception->getDate();
    else if (const auto* entry = dynamic_cast<const db::UserCalendarEntryAbstract*>(entity.get()))
        date = entry->getDate();
    else
        return false;
    // With bounds 1 May and 31 May both of those days pass; without a lower bound, 30 April passes
    // too.
    return (!fromDate.isValid() || date >= fromDate) && (!toDate.isValid() || date <= toDate);
}

bool CalendarEntityDateFilter::isFilterEmpty()
{
    return !fromDate.isValid() && !toDate.isValid();
}

} // namespace sarvik::client::core

/*
 * Formats a break rule's start and end as a time window, fitted to the shift's closing time and to
 * the end of the day.
 */
#include "models/columns/BreakApplicabilityColumn.h"

#include "sarvik/db/Breaktime.h"
#include "sarvik/db/WorktimeShift.h"

#include <QTime>

namespace sarvik::client::core {

BreakApplicabilityColumn::BreakApplicabilityColumn(const QString& header, std::shared_ptr<db::WorktimeShift> shift,
                                                   QObject* parent)
    : EntityModelColumn(header, parent), shift(std::move(shift))
{
    // The member is tested through this because the parameter of the same name has already been
    // moved from.
    Q_ASSERT(this->shift);
}

QVariant BreakApplicabilityColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    const auto breaktime = std::dynamic_pointer_cast<db::Breaktime>(entity);
    if (role != Qt::DisplayRole || !breaktime)
        return {};
    const QTime start = breaktime->getStart();
    const QTime end = breaktime->getEnd();
    const QTime midnight(0, 0);
    const QTime lastMinute(23, 59);
    // Has to come before the equality test, since two invalid times compare equal and would show
    // "-".
    if (!start.isValid() || !end.isValid() || (start == midnight && end >= lastMinute))
        return tr("anytime");
    if (start == end)
        return QStringLiteral("-");

    // A break that ends within the minute before closing runs to the closing time.
    QTime shownEnd = end;
    const QTime closing = shift ? shift->getClosingTime() : QTime();
    if (closing.isValid() && closing != midnight && end < closing && end.addSecs(60) > closing)
        shownEnd = closing;
    // QTime cannot hold 24:00, so an end past 23:59:00, such as 23:59:59, is shown as 00:00.
    if (shownEnd > lastMinute)
        shownEnd = midnight;
    const QString format = QStringLiteral("hh:mm");
    return QStringLiteral("%1 - %2").arg(start.toString(format), shownEnd.toString(format));
}

} // namespace sarvik::client::core

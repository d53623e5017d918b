#pragma once

#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/XlsxExportTheme.h"

#include <QByteArray>
#include <QDate>
#include <QDateTime>
#include <QList>

namespace sarvik::backend {

class StoreEntityService;

// The daily activities of chosen users: for each user and local day with a
// passage (a granted card or plate read), the first and the last passage,
// their count and the time inside. The time inside is the span from the
// first to the last passage, or with active time only the sum of the spans
// that do not start with an exit (a read at a door's Out reader). One sheet
// of every user's days, or with tabs a sheet per user, chosen or not active.
class DailyActivitySheet
{
public:
    struct Day
    {
        int userId = 0;
        QDate date;
        QDateTime first;
        QDateTime last;
        int passages = 0;
        qint64 secondsInside = 0;
    };

    explicit DailyActivitySheet(StoreEntityService& store);

    // By user, in the order of the ids, then by day. Throws
    // APIException(InvalidData) when the period ends before it starts.
    QList<Day> days(const QDate& firstDay, const QDate& lastDay, const QList<int>& userIds, bool activeTimeOnly) const;
    QByteArray write(const common::ExportFormats& formats, const common::XlsxExportTheme& theme, const QDate& firstDay,
                     const QDate& lastDay, const QList<int>& userIds, bool tabbed, bool activeTimeOnly) const;

private:
    StoreEntityService& _store;
};

} // namespace sarvik::backend

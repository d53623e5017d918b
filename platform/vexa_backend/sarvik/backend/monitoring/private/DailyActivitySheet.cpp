/*
 * Works out, per user and day, the first and last granted passage, the number of passages and the
 * time inside, and writes the result as a spreadsheet. One query fetches the reads sorted by user
 * and time, a second lookup tells which readers lead out, and a single pass over the sorted reads
 * then builds the days. That pass compares each read with the one before it, so it depends on the
 * sort order. Writing starts from the same day list and lays it out on one sheet or on one per
 * user.
 */
#include "sarvik/backend/monitoring/private/DailyActivitySheet.h"

#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/sheets/UserSheetColumns.h"
#include "sarvik/backend/sheets/UserSheetExport.h"
#include "sarvik/backend/store/files/XlsxStreamWriter.h"
#include "sarvik/common/APIException.h"
#include "sarvik/common/EventTypeInfo.h"
#include "sarvik/common/Localizer.h"
#include "sarvik/db/DoorReaderRelation.h"
#include "sarvik/db/Event.h"
#include "sarvik/db/User.h"

#include <QCoreApplication>
#include <QHash>
#include <QSet>
#include <QSqlDriver>
#include <QSqlQuery>

#include <algorithm>

namespace sarvik::backend {

using Day = DailyActivitySheet::Day;

namespace {

// Must stay equal to the context written out in the QT_TRANSLATE_NOOP calls, which need literals;
// with another value the translations would not be found.
const char* const ActivityContext = "DailyActivitySpreadsheet";

struct ActivityColumn
{
    const char* header; // English
    double width;
};

// The order must match the values written per day in write, since headers, widths and cells are
// paired by position only.
const QList<ActivityColumn>& activityColumns()
{
    static const QList<ActivityColumn> list{
        {QT_TRANSLATE_NOOP("DailyActivitySpreadsheet", "User"), 26},
        {QT_TRANSLATE_NOOP("DailyActivitySpreadsheet", "Day"), 14},
        {QT_TRANSLATE_NOOP("DailyActivitySpreadsheet", "First passage"), 20},
        {QT_TRANSLATE_NOOP("DailyActivitySpreadsheet", "Last passage"), 20},
        {QT_TRANSLATE_NOOP("DailyActivitySpreadsheet", "Passages"), 10},
        {QT_TRANSLATE_NOOP("DailyActivitySpreadsheet", "Time inside"), 12},
    };
    return list;
}

// One granted read. Whether it is an exit is known only after the readers' door links have been
// loaded, so it starts as false and is set later.
struct Passage
{
    int userId;
    QDateTime time;
    bool exit;
};

// Hours are not wrapped at a day and not padded: 3725 seconds give 1:02:05 and 90000 give
// 25:00:00.
QString duration(qint64 seconds)
{
    return QStringLiteral("%1:%2:%3")
        .arg(seconds / 3600)
        .arg(seconds / 60 % 60, 2, 10, QLatin1Char('0'))
        .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

} // namespace

DailyActivitySheet::DailyActivitySheet(StoreEntityService& store) : _store(store) {}

// Both days are included. The result is grouped by user in the order of the given ids, with the
// days ascending within each user; days without passages have no entry.
QList<Day> DailyActivitySheet::days(const QDate& firstDay, const QDate& lastDay, const QList<int>& userIds,
                                    bool activeTimeOnly) const
{
    if (!firstDay.isValid() || !lastDay.isValid() || lastDay < firstDay)
        throw common::APIException(common::APIException::InvalidData,
                                   QStringLiteral("The period of the daily activities is not valid."));
    const QVariantList users = SqlRunner::positiveIds(userIds);
    if (users.isEmpty())
        return {};
    const auto& mapping = _store.mapping();
    const auto* events = mapping.entityClass(int(db::EntityType::Event));
    const QSqlDatabase db = _store.connections().database();
    const auto column = [&](const common::Field& field) {
        return db.driver()->escapeIdentifier(events->table->columns.at(mapping.fieldSlot(*events, field)->column).name,
                                             QSqlDriver::FieldName);
    };
    const QString user = column(db::Event::UserId), time = column(db::Event::Time);
    const QList<int>& granted = common::EventTypeInfo::grantedCodes();
    // The sort by user and then time is what the grouping below relies on, and the id settles
    // reads with the same time so that the result is repeatable.
    const QString sql =
        QStringLiteral("SELECT %1, %2, %3 FROM %4 WHERE %1 IN (%5) AND %6 IN (?, ?) AND %7 IN (%8) AND %2 >= ? "
                       "AND %2 < ? ORDER BY %1, %2, id")
            .arg(user, time, column(db::Event::ReaderId),
                 db.driver()->escapeIdentifier(events->table->name, QSqlDriver::TableName),
                 SqlRunner::placeholders(users.size()), column(db::Event::DeviceType), column(db::Event::Code),
                 SqlRunner::placeholders(granted.size()));
    // The values must follow the question marks from left to right: users, the two device types,
    // codes, start, end. Two users and three codes make 2 + 2 + 3 + 2 = 9 values.
    const QVariantList values = users
        + QVariantList{int(db::EventDeviceType::Reader), int(db::EventDeviceType::LicencePlateRecognizer)}
        + SqlRunner::intValues(granted)
        + QVariantList{QDateTime(firstDay, QTime(0, 0)).toMSecsSinceEpoch(),
                       QDateTime(lastDay.addDays(1), QTime(0, 0)).toMSecsSinceEpoch()};
    QSqlQuery query = SqlRunner::run(db, sql, values);
    QList<Passage> passages;
    QSet<int> readers;
    QList<int> readerOf;
    while (query.next()) {
        passages << Passage{query.value(0).toInt(), QDateTime::fromMSecsSinceEpoch(query.value(1).toLongLong()), false};
        // A read without a reader is stored as 0 rather than skipped, because this list and the
        // passages are matched by index.
        readerOf << (query.isNull(2) ? 0 : query.value(2).toInt());
        readers << readerOf.last();
    }
    // Exits: reads at a reader that is its door's Out reader.
    QSet<int> exits;
    // Asked once for all distinct readers instead of once per read. Current links are used, so
    // older reads are also judged by the direction the reader has now.
    const auto links =
        _store.getRelationsOf(db::DoorReaderRelation::DoorHandle, QList<int>(readers.begin(), readers.end()),
                              common::RelationQueryMethod::Current, common::EntityQueryMethod::Current);
    for (auto it = links.begin(); it != links.end(); ++it) {
        for (const auto& [door, relation] : it.value()) {
            const auto link = std::dynamic_pointer_cast<db::DoorReaderRelation>(relation);
            if (door && link && link->getDirection() == db::DoorReaderRelationDirection::Out)
                exits << it.key();
        }
    }
    for (int i = 0; i < passages.size(); ++i)
        passages[i].exit = exits.contains(readerOf[i]);

    QHash<int, QList<Day>> byUser;
    for (int i = 0; i < passages.size(); ++i) {
        const Passage& p = passages[i];
        // The local date is used, as for the period's bounds, so a day here runs from local
        // midnight to local midnight.
        const QDate date = p.time.toLocalTime().date();
        QList<Day>& list = byUser[p.userId];
        if (list.isEmpty() || list.last().date != date) {
            list << Day{p.userId, date, p.time, p.time, 0, 0};
        } else {
            // The previous row is of the same user and day, because the rows are sorted and this
            // day already has an entry. Time across midnight is therefore never counted.
            const Passage& previous = passages[i - 1];
            // For entries at 8:00 and 13:00 and exits at 12:00 and 17:00, active time skips the
            // gap after the first exit and gives 4 + 4 = 8 hours; without it the whole span of 9
            // hours counts.
            if (!activeTimeOnly || !previous.exit)
                list.last().secondsInside += previous.time.secsTo(p.time);
        }
        list.last().last = p.time;
        ++list.last().passages;
    }
    QList<Day> days;
    QSet<int> done;
    for (int id : userIds) {
        // An id given twice adds its days only once.
        if (!done.contains(id))
            days << byUser.value(id);
        done << id;
    }
    return days;
}

QByteArray DailyActivitySheet::write(const common::ExportFormats& formats, const common::XlsxExportTheme& theme,
                                     const QDate& firstDay, const QDate& lastDay, const QList<int>& userIds,
                                     bool tabbed, bool activeTimeOnly) const
{
    // Done before the workbook is created, so an invalid period throws before anything is written.
    const QList<Day> found = days(firstDay, lastDay, userIds, activeTimeOnly);
    const auto translators = common::Localizer::getTranslatorsForLanguage(
        common::Localizer::getLocaleForLanguageKey(UserSheetColumns::exportLanguage(formats)));
    const auto tr = [&](const char* text) {
        return common::Localizer::tran(QString::fromLatin1(text), QString::fromLatin1(ActivityContext), translators);
    };
    const QString title = tr(QT_TRANSLATE_NOOP("DailyActivitySpreadsheet", "Daily activities"));
    XlsxStreamWriter book(UserSheetExport::documentFor(formats, theme, title));
    QVariantList header;
    QList<double> widths;
    for (const ActivityColumn& column : activityColumns()) {
        header << tr(column.header);
        widths << column.width;
    }
    QHash<int, QString> names;
    QList<int> chosen;
    // Ended users are read too, so their past activity keeps a name. Rows are written only for ids
    // the store returns.
    for (const auto& entity : _store.getManyById(db::EntityType::User, userIds, common::EntityQueryMethod::All)) {
        names.insert(entity->getId(), std::static_pointer_cast<db::User>(entity)->getDisplayName());
        chosen << entity->getId();
    }
    // In the order asked for.
    std::sort(chosen.begin(), chosen.end(), [&](int a, int b) { return userIds.indexOf(a) < userIds.indexOf(b); });
    int line = 0;
    const auto startSheet = [&](const QString& name) {
        book.addSheet(name, widths, 1);
        // The header takes row 1 and resets the counter, so the first day of each sheet lands in
        // row 2.
        book.writeRow(line = 1, header);
    };
    QHash<int, QList<Day>> byUser;
    for (const Day& day : found)
        byUser[day.userId] << day;
    if (!tabbed)
        startSheet(title);
    for (int id : chosen) {
        // A chosen user without passages still gets a sheet, holding just the header.
        if (tabbed)
            startSheet(names.value(id));
        for (const Day& day : byUser.value(id))
            book.writeRow(++line,
                          {names.value(id), day.date, day.first, day.last, day.passages, duration(day.secondsInside)});
    }
    // Without users no sheet has been started in tabbed mode, and a workbook needs at least one.
    if (tabbed && chosen.isEmpty())
        startSheet(title);
    return book.finish();
}

} // namespace sarvik::backend

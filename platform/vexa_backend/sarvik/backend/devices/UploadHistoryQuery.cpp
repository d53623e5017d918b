/*
 * Serves upload transactions as list rows and, for one transaction, as a set of entities. The
 * list's SQL uses fixed aliases throughout: t is the transaction, l its log, a its controller and
 * o the operator. read() works in two steps: filtered() and orderBy() build a statement that
 * yields only the ids of the wanted rows, then rowsOf() fetches the displayed columns for those
 * ids and restores their order. A Statement carries joins, conditions and bound values together,
 * so values must be appended in the order of their placeholders. transactionData() goes mainly
 * through the store instead, but shares acuLink() with the list so that both show the same
 * controller.
 */
#include "sarvik/backend/devices/UploadHistoryQuery.h"

#include "sarvik/backend/records/RowsInIdOrder.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/Predicate.h"
#include "sarvik/db/ACU.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/UploadLog.h"
#include "sarvik/db/UploadTransaction.h"
#include "sarvik/db/UploadTransactionChangeLog.h"
#include "sarvik/db/UploadTransactionChangeLogStatus.h"

#include <QHash>
#include <QMap>
#include <QSqlDriver>
#include <QSqlQuery>

namespace sarvik::backend {

using db::EntityType;
using db::RelationType;
using Ordering = UploadHistoryQuery::Ordering;

namespace {

const int transactionType = int(EntityType::UploadTransaction);
const int logType = int(EntityType::UploadLog);
const int acuType = int(EntityType::ACU);
const int adminType = int(EntityType::Administrator);
const int changeLogType = int(EntityType::UploadTransactionChangeLog);
const QString t = QStringLiteral("t");
// Index passed to slotAt() for the column that is NULL while a row is in force; it serves historic
// entities and relations alike.
constexpr int endSlot = 1;

// Puts a time in the form the store writes, so that a bound value compares correctly with the
// stored column.
QVariant storedTime(const QDateTime& time)
{
    return SqlValueCodec::toStorage(db::ValueKind::DateTime, time);
}

// The entity types a change log may name, by its related entity type.
std::optional<EntityType> namedType(db::PendingChangeDataRelatedEntityType related)
{
    using Related = db::PendingChangeDataRelatedEntityType;
    // Types that are not listed give nullopt; transactionData() then still serves the change log
    // entry but loads no entity for it.
    switch (related) {
    case Related::Controller:
        return EntityType::ACU;
    case Related::User:
        return EntityType::User;
    case Related::Card:
        return EntityType::Card;
    case Related::TimeProfile:
        return EntityType::TimeProfile;
    case Related::DoorProfile:
        return EntityType::DoorProfile;
    case Related::AccessGroup:
        return EntityType::AccessGroup;
    default:
        return std::nullopt;
    }
}

} // namespace

// The store is kept by reference and must outlive this object. The viewer is only handed on to the
// sanitizer, which prepares the data sets for that administrator.
UploadHistoryQuery::UploadHistoryQuery(StoreEntityService& store, std::shared_ptr<db::Administrator> viewer,
                                       int fewMatches)
    : _store(store), _viewer(std::move(viewer)), _fewMatches(fewMatches)
{
}

// The id keeps removed controllers of the same name apart: "Gate" with id 7 becomes "#Gate#7".
QString UploadHistoryQuery::deletedName(const QString& name, int id)
{
    return QStringLiteral("#%1#%2").arg(name).arg(id);
}

// The driver does the quoting, so names from the mapping fit whichever database the connection
// uses.
QString UploadHistoryQuery::escape(const QString& identifier) const
{
    return _store.connections().database().driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

QString UploadHistoryQuery::table(int entityType) const
{
    return escape(_store.mapping().entityClass(entityType)->table->name);
}

QString UploadHistoryQuery::relationTable(int relationType) const
{
    return escape(_store.mapping().relationTable(relationType)->name);
}

// Gives a quoted column with its alias, such as t."name" for a field of the transaction. The slot
// only holds an index into the table's columns, so the name follows the mapping. The field must be
// mapped for this entity type, because the slot is dereferenced right after the assertion.
QString UploadHistoryQuery::column(const QString& alias, int entityType, const common::Field& field) const
{
    const auto* cls = _store.mapping().entityClass(entityType);
    const auto* slot = _store.mapping().fieldSlot(*cls, field);
    Q_ASSERT(slot);
    return alias + QLatin1Char('.') + escape(cls->table->columns.at(slot->column).name);
}

// Valid only for historic entity types, as others have no end column at that slot.
QString UploadHistoryQuery::endColumn(const QString& alias, int entityType) const
{
    const auto* cls = _store.mapping().entityClass(entityType);
    Q_ASSERT(cls->historic);
    return alias + QLatin1Char('.') + escape(cls->table->columns.at(cls->slotAt(endSlot)->column).name);
}

QString UploadHistoryQuery::textKey(const QString& expression) const
{
    // Lower case makes the order ignore case, and COALESCE puts a missing text together with an
    // empty one. The key is therefore never NULL, which is why orderBy() adds no NULLS clause to
    // text terms.
    QString key = QStringLiteral("lower(COALESCE(%1, ''))").arg(expression);
    // The database's own collation may skip punctuation; code order does not.
    if (!SqlDialect::of(_store.connections().database()).isSQLite())
        key += QStringLiteral(" COLLATE \"C\"");
    return key;
}

// The relation runs from the log (first end) to the transaction (second end). Left joins keep a
// transaction that has no log, with every column of l NULL. Since count() and pageIds() work on
// the joined rows, a transaction must have at most one log here to be counted and listed once.
QString UploadHistoryQuery::logJoins() const
{
    return QStringLiteral(" LEFT JOIN %1 lt ON lt.second_id = t.id LEFT JOIN %2 l ON l.id = lt.first_id")
        .arg(relationTable(int(RelationType::UploadLogTransactionsRelation)), table(logType));
}

// One link per transaction: the one in force, else the newest ended one (a
// removed controller's; a replaced one's successor holds the current link).
QString UploadHistoryQuery::acuLink(const QString& owner) const
{
    // The owner is a piece of SQL, not a value: "t.id" ties the subquery to the outer row in
    // acuJoins(), while "?" lets transactionData() bind a single id.
    const int links = int(RelationType::UploadTransactionACURelation);
    const auto* relation = _store.mapping().relationTable(links);
    const QString end = QStringLiteral("r.") + escape(relation->columns.at(relation->slotAt(endSlot)->column).name);
    // The CASE puts links in force (0) before ended ones (1), and the falling id then takes the
    // newest. With ended links 5 and 9 and an open link 7 the result is 7; without link 7 it is 9.
    return QStringLiteral("(SELECT r.id FROM %1 r WHERE r.first_id = %2 ORDER BY CASE WHEN %3 IS NULL THEN 0 ELSE 1 "
                          "END, r.id DESC LIMIT 1)")
        .arg(relationTable(links), owner, end);
}

// Removed controllers too: the log outlives them.
QString UploadHistoryQuery::acuJoins() const
{
    // The link is joined by its own id, which the subquery narrows to one, so a transaction with
    // several controller links still makes a single row.
    return QStringLiteral(" LEFT JOIN %1 ta ON ta.id = %2 LEFT JOIN %3 a ON a.id = ta.second_id")
        .arg(relationTable(int(RelationType::UploadTransactionACURelation)), acuLink(QStringLiteral("t.id")),
             table(acuType));
}

// Starts from the log's id, so a transaction without a log gets no operator either: l.id is NULL
// there and matches nothing.
QString UploadHistoryQuery::adminJoins() const
{
    return QStringLiteral(" LEFT JOIN %1 la ON la.first_id = l.id LEFT JOIN %2 o ON o.id = la.second_id")
        .arg(relationTable(int(RelationType::UploadLogAdministratorRelation)), table(adminType));
}

// Builds the part shared by counting and paging. Both forms of membership pick the same
// transactions and differ only in how the database finds them. The caller has to select from the
// transaction table under the alias t.
UploadHistoryQuery::Statement UploadHistoryQuery::filtered(const Filter& filter, Membership membership) const
{
    Statement s;
    const QString started = column(t, transactionType, db::UploadTransaction::Started);
    // A transaction that has not started has a NULL start, and a comparison with NULL is not true,
    // so setting either bound leaves it out. The half-open range lets adjoining periods share a
    // bound without listing a transaction twice.
    if (filter.from.isValid()) {
        s.conditions << started + QStringLiteral(" >= ?");
        s.values << storedTime(filter.from);
    }
    if (filter.to.isValid()) {
        s.conditions << started + QStringLiteral(" < ?");
        s.values << storedTime(filter.to);
    }
    // Linked to one of the ids, through the relation's first end. A probe
    // must go by the owner's end: SQLite without statistics would take the
    // listed end's index, reading every link of the ids for each row; the
    // unary plus keeps it off that index.
    const QString far = SqlDialect::of(_store.connections().database()).isSQLite() ? QStringLiteral("+r.second_id")
                                                                                   : QStringLiteral("r.second_id");
    // Both texts hold the ids as their only placeholders, so one append of the values suits either
    // form. For the controllers 3 and 8, Listed collects the transactions linked to them once,
    // while Probed looks up each transaction's own links and tests them against 3 and 8. The end
    // of a link is not tested, so links to removed controllers match too.
    const auto linked = [&](const QString& owner, RelationType type, const QVariantList& ids) {
        const QString links = relationTable(int(type));
        const QString listed = SqlRunner::placeholders(ids.size());
        s.conditions << (membership == Membership::Listed
                             ? QStringLiteral("%1 IN (SELECT r.first_id FROM %2 r WHERE r.second_id IN (%3))")
                                   .arg(owner, links, listed)
                             : QStringLiteral("EXISTS (SELECT 1 FROM %2 r WHERE r.first_id = %1 AND %4 IN (%3))")
                                   .arg(owner, links, listed, far));
        s.values << ids;
    };
    if (!filter.acuIds.isEmpty())
        linked(QStringLiteral("t.id"), RelationType::UploadTransactionACURelation, SqlRunner::intValues(filter.acuIds));
    // Both filters below refer to l, so the log is joined for either; without them the count is
    // spared the join.
    if (!filter.methods.isEmpty() || !filter.adminIds.isEmpty())
        s.join(logJoins());
    // A transaction without a log has a NULL method here and drops out once methods are filtered.
    if (!filter.methods.isEmpty()) {
        const QVariantList methods = SqlRunner::intValues(filter.methods);
        s.conditions << QStringLiteral("%1 IN (%2)")
                            .arg(column(QStringLiteral("l"), logType, db::UploadLog::Method),
                                 SqlRunner::placeholders(methods.size()));
        s.values << methods;
    }
    if (!filter.adminIds.isEmpty())
        linked(QStringLiteral("l.id"), RelationType::UploadLogAdministratorRelation,
               SqlRunner::intValues(filter.adminIds));
    return s;
}

// Returns the ORDER BY text and adds to the statement whatever joins its key needs, so it must run
// before the statement's tail is used. With no ordering given, the text sorts by the start, DESC
// NULLS FIRST, and then by t.id DESC.
QString UploadHistoryQuery::orderBy(const QList<Ordering>& orderings, Statement& s) const
{
    const Ordering ordering =
        orderings.isEmpty() ? Ordering::uploadlog_transactions_started_Descending : orderings.first();
    // Orderings come in pairs, an even value for ascending and the next odd one for descending.
    // The lowest bit is thus the direction, and clearing it below leaves the ascending member for
    // the switch: 5 is descending and becomes 4. New orderings must keep this pairing.
    const bool descending = int(ordering) % 2 == 1;
    const QString direction = descending ? QStringLiteral("DESC") : QStringLiteral("ASC");
    // Missing values count as the largest on both databases, as a
    // transaction not yet started or finished is the newest.
    const QString nulls = descending ? QStringLiteral(" NULLS FIRST") : QStringLiteral(" NULLS LAST");
    QString term;
    switch (Ordering(int(ordering) & ~1)) {
    case Ordering::uploadlog_method_Ascending:
        // filtered() may already have added these joins for its own conditions. The statement has
        // to hold them once, as SQL does not accept the same alias twice.
        s.join(logJoins());
        term = column(QStringLiteral("l"), logType, db::UploadLog::Method) + QLatin1Char(' ') + direction + nulls;
        break;
    case Ordering::uploadlog_transactions_started_Ascending:
        term = column(t, transactionType, db::UploadTransaction::Started) + QLatin1Char(' ') + direction + nulls;
        break;
    case Ordering::uploadlog_transactions_finished_Ascending:
        term = column(t, transactionType, db::UploadTransaction::Finished) + QLatin1Char(' ') + direction + nulls;
        break;
    // Messages sort through textKey(), so a missing one counts as empty and comes first when
    // ascending, unlike a missing time, which comes last.
    case Ordering::uploadlog_transactions_message_Ascending:
        term = textKey(column(t, transactionType, db::UploadTransaction::Message)) + QLatin1Char(' ') + direction;
        break;
    case Ordering::uploadlog_transactions_acu_name_Ascending:
        s.join(acuJoins());
        term = textKey(column(QStringLiteral("a"), acuType, db::ACU::Name)) + QLatin1Char(' ') + direction;
        break;
    case Ordering::uploadlog_admin_username_Ascending:
        // The order matters: the operator's join refers to l, which the log's joins introduce.
        s.join(logJoins());
        s.join(adminJoins());
        term =
            textKey(column(QStringLiteral("o"), adminType, db::Administrator::Username)) + QLatin1Char(' ') + direction;
        break;
    default:
        break; // an ordering this list does not know: by id
    }
    // The id last, in the key's direction, so that pages neither overlap nor
    // skip rows of equal keys and an index on (key, id) serves both ways.
    return QStringLiteral(" ORDER BY ") + (term.isEmpty() ? QString() : term + QStringLiteral(", ")) + "t.id "
        + direction;
}

// Counts joined rows, so the joins in the statement must not multiply transactions. The result is
// 0 if the query yields no row.
int UploadHistoryQuery::count(const Statement& s) const
{
    QSqlQuery query =
        SqlRunner::run(_store.connections().database(),
                       QStringLiteral("SELECT COUNT(*) FROM %1 t%2").arg(table(transactionType), s.tail()), s.values);
    return query.next() ? query.value(0).toInt() : 0;
}

QList<int> UploadHistoryQuery::pageIds(const Statement& s, const QString& order,
                                       const std::optional<QPair<int, int>>& window) const
{
    // A copy, so that the window's values can follow those of the filter, just as LIMIT and OFFSET
    // follow the conditions in the text.
    QVariantList values = s.values;
    QString limit;
    // The pair is the row count and then the offset: (20, 40) skips 40 rows and returns the next
    // 20.
    if (window) {
        limit = QStringLiteral(" LIMIT ? OFFSET ?");
        values << window->first << window->second;
    }
    QSqlQuery query = SqlRunner::run(
        _store.connections().database(),
        QStringLiteral("SELECT t.id FROM %1 t%2%3%4").arg(table(transactionType), s.tail(), order, limit), values);
    QList<int> ids;
    while (query.next())
        ids << query.value(0).toInt();
    return ids;
}

// Fetches the displayed columns for ids already chosen, so the counting subqueries run only for
// the rows that are returned. An empty list returns early, since there would be nothing to put
// into IN.
QList<UploadHistoryQuery::Row> UploadHistoryQuery::rowsOf(const QList<int>& ids) const
{
    if (ids.isEmpty())
        return {};
    // Only the first two places are filled here. The third stays open for an extra condition,
    // which each use below supplies: none for the total, a status test for the successful and the
    // failed ones. Changes in another status appear in the total alone, so the two parts need not
    // add up to it.
    const QString changes =
        QStringLiteral("(SELECT COUNT(*) FROM %1 c WHERE %2 = t.id%3)")
            .arg(table(changeLogType),
                 column(QStringLiteral("c"), changeLogType, db::UploadTransactionChangeLog::UploadTransactionId));
    const QString status =
        QStringLiteral(" AND ") + column(QStringLiteral("c"), changeLogType, db::UploadTransactionChangeLog::Status);
    // The reading loop below goes by position: the transaction starts at 0, the log at 4, the
    // controller at 7, the operator at 11 and the counts at 14. A column put in between shifts all
    // that follow.
    const QStringList selected{
        QStringLiteral("t.id"),
        column(t, transactionType, db::UploadTransaction::Started),
        column(t, transactionType, db::UploadTransaction::Finished),
        column(t, transactionType, db::UploadTransaction::Message),
        QStringLiteral("l.id"),
        column(QStringLiteral("l"), logType, db::UploadLog::Method),
        column(QStringLiteral("l"), logType, db::UploadLog::Status),
        QStringLiteral("a.id"),
        column(QStringLiteral("a"), acuType, db::ACU::Name),
        column(QStringLiteral("a"), acuType, db::ACU::Serial),
        endColumn(QStringLiteral("a"), acuType),
        QStringLiteral("o.id"),
        column(QStringLiteral("o"), adminType, db::Administrator::Username),
        column(QStringLiteral("o"), adminType, db::Administrator::FullName),
        changes.arg(QString()),
        changes.arg(status + QStringLiteral(" = %1").arg(int(db::UploadTransactionChangeLogStatus::Successful))),
        changes.arg(status + QStringLiteral(" = %1").arg(int(db::UploadTransactionChangeLogStatus::Failed))),
    };
    // A fresh statement without the list's filter, as the ids already embody it. All joins are
    // needed here, with the log's before the operator's.
    Statement s;
    s.join(acuJoins());
    s.join(logJoins());
    s.join(adminJoins());
    s.values = SqlRunner::intValues(ids);
    s.conditions << QStringLiteral("t.id IN (%1)").arg(SqlRunner::placeholders(ids.size()));
    QSqlQuery query = SqlRunner::run(
        _store.connections().database(),
        QStringLiteral("SELECT %1 FROM %2 t").arg(selected.join(QStringLiteral(", ")), table(transactionType))
            + s.tail(),
        s.values);
    query.setForwardOnly(true);

    // A left join that found nothing gives NULL, which stays an absent value and does not turn
    // into 0 or an empty text.
    const auto number = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<int>(query.value(i).toInt());
    };
    const auto text = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<QString>(query.value(i).toString());
    };
    // Absence is judged after decoding, by validity, so a stored value that does not decode to a
    // time counts as missing too.
    const auto time = [&query](int i) {
        const QDateTime value =
            SqlValueCodec::fromStorage(db::ValueKind::DateTime, QString(), query.value(i)).toDateTime();
        return value.isValid() ? std::optional<QDateTime>(value) : std::nullopt;
    };
    // IN promises no order, so rows are collected by id and then put in the order of the ids. A
    // repeated id would overwrite its entry instead of adding a row.
    QHash<int, Row> byId;
    while (query.next()) {
        Row row;
        row.uploadTransactionId = query.value(0).toInt();
        row.transactionStarted = time(1);
        row.transactionFinished = time(2);
        row.transactionMessage = text(3);
        row.uploadLogId = number(4);
        row.uploadLogMethod = number(5);
        row.uploadLogStatus = number(6);
        row.acuId = number(7);
        // The three controller fields are set only when there is a controller, so an absent
        // acuDeleted differs from false. A set end column means removed, and the name is then
        // decorated; a removed controller 7 without a name is served as "##7".
        if (row.acuId) {
            row.acuDeleted = !query.isNull(10);
            row.acuName = *row.acuDeleted ? deletedName(query.value(8).toString(), *row.acuId) : text(8);
            row.acuSerial = text(9);
        }
        row.adminId = number(11);
        row.adminUsername = text(12);
        row.adminFullName = text(13);
        row.changeCount = number(14);
        row.successfulChangeCount = number(15);
        row.failedChangeCount = number(16);
        byId.insert(*row.uploadTransactionId, row);
    }
    return rowsInIdOrder(ids, byId);
}

UploadHistoryQuery::Response UploadHistoryQuery::read(const Filter& filter,
                                                      const std::optional<QPair<int, int>>& window,
                                                      const QList<Ordering>& orderings, bool withFilterData) const
{
    Response response;
    // Only current controllers and operators are offered as filter choices, though rows may still
    // name removed controllers. Without filter data the response gets an empty set, not a null
    // pointer.
    if (withFilterData) {
        const BulkDataReader::Selection offered{
            {EntityType::ACU, EntityType::Administrator}, {}, common::EntityQueryMethod::Current};
        response.dataSet_ = APIDataSanitizer::prepareForAPI(BulkDataReader::read(_store, offered), _viewer);
    } else {
        response.dataSet_ = std::make_shared<common::DataSet>();
    }
    // Such a window yields no rows but still gets the total, so (0, 0) asks for the count alone.
    // It must not reach the query, because SQLite takes a negative LIMIT as no limit.
    const bool emptyWindow = window && (window->first <= 0 || window->second < 0);
    // The count first, apart from the window: many matches are best walked
    // in the order's index, stopping at the window's end; few are best read
    // from their list and sorted.
    const bool counted = window.has_value();
    // Counts on a statement of its own, before any join that only the order needs.
    const int total = counted ? count(filtered(filter, Membership::Listed)) : 0;
    // With the default of 10000, a total of 10000 is still read from the list and 10001 is probed.
    // Without a window every match is read anyway, so the list is used.
    Statement ordered = filtered(filter, counted && total > _fewMatches ? Membership::Probed : Membership::Listed);
    // Must come before pageIds(), as it may add joins to the statement that the ORDER BY text
    // refers to.
    const QString order = orderBy(orderings, ordered);
    QList<int> ids;
    if (!emptyWindow && !(counted && total == 0))
        ids = pageIds(ordered, order, window);
    // Without a window no count was made, but the ids are then all matches.
    response.totalCount_ = counted ? total : ids.size();
    response.rows_ = rowsOf(ids);
    return response;
}

std::shared_ptr<common::DataSet> UploadHistoryQuery::transactionData(int transactionId) const
{
    auto data = std::make_shared<common::DataSet>();
    const auto transaction =
        _store.getById(EntityType::UploadTransaction, transactionId, common::EntityQueryMethod::All);
    // An unknown id gives an empty set, not an error.
    if (!transaction)
        return data;
    data->addEntities({transaction->clone()});
    // The list's link only, so that the dialog names the list's controller.
    QSqlQuery shown = SqlRunner::run(
        _store.connections().database(),
        QStringLiteral("SELECT s.second_id FROM %1 s WHERE s.id = %2")
            .arg(relationTable(int(RelationType::UploadTransactionACURelation)), acuLink(QStringLiteral("?"))),
        {transactionId});
    // Stays null when the transaction has no controller link; the loop below then skips every link
    // and the set names no controller.
    const QVariant shownId = shown.next() ? shown.value(0) : QVariant();
    QMap<EntityType, QList<int>> named;
    // Ended links are read as well, since the link shown may be that of a removed controller.
    for (const auto& link : BulkDataReader::relationsOf(_store, RelationType::UploadTransactionACURelation,
                                                        {transactionId}, common::EntityQueryMethod::All)) {
        if (shownId.isNull() || link.secondId != shownId.toInt())
            continue;
        named[EntityType::ACU] << link.secondId;
        data->addRelations({link});
    }
    const auto logs = _store.getMany(
        EntityType::UploadTransactionChangeLog,
        common::Predicate(common::Predicate::Equal, db::UploadTransactionChangeLog::UploadTransactionId, transactionId),
        common::EntityQueryMethod::All);
    // Collects the ids by type, so that each type is loaded with one call. Entries for user 4,
    // user 4 and card 9 give User: 4, 4 and Card: 9; repeats are not removed here.
    common::DataSet::EntitySet entries;
    for (const auto& entity : logs) {
        const auto log = std::static_pointer_cast<db::UploadTransactionChangeLog>(entity);
        entries << log->clone();
        if (const auto type = namedType(log->getRelatedEntityType()))
            named[*type] << log->getRelatedEntityId();
    }
    data->addEntities(entries);
    // All includes entities removed since the upload, which the change logs may still name. The
    // controller kept above is loaded here too, along with any that the entries name.
    for (auto it = named.begin(); it != named.end(); ++it) {
        common::DataSet::EntitySet found;
        for (const auto& entity : _store.getManyById(it.key(), it.value(), common::EntityQueryMethod::All))
            found << entity->clone();
        data->addEntities(found);
    }
    // The one exit for a filled set, so entities added above pass the sanitizer for this viewer
    // before they are returned.
    return APIDataSanitizer::prepareForAPI(data, _viewer);
}

} // namespace sarvik::backend

#include "sarvik/backend/users/private/CardListQuery.h"

#include "sarvik/backend/records/RowsInIdOrder.h"

#include "sarvik/backend/records/BulkDataReader.h"
#include "sarvik/backend/store/APIDataSanitizer.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlPredicateCompiler.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/sql/StoreMapping.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/CardStatus.h"
#include "sarvik/db/CardType.h"
#include "sarvik/db/Department.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/User.h"

#include <QHash>
#include <QSqlDriver>
#include <QSqlQuery>

namespace sarvik::backend {

using CardOrdering = CardListQuery::Ordering;
using db::RelationType;

namespace {

const int cardType = int(db::EntityType::Card);
const QString c = QStringLiteral("c");
constexpr int startSlot = 0;

QString valuePlaceholders(const QVariantList& values)
{
    return SqlRunner::placeholders(values.size());
}

// Keys that may be missing: missing ones first when ascending, last when
// descending, as the empty texts are.
QString nullableKey(const QString& expression, const QString& direction)
{
    return QStringLiteral("CASE WHEN %1 IS NULL THEN 0 ELSE 1 END %2, %1 %2").arg(expression, direction);
}

} // namespace

CardListQuery::CardListQuery(StoreEntityService& store, std::shared_ptr<db::Administrator> viewer, bool numbersShown)
    : _store(store), _viewer(std::move(viewer)), _numbersShown(numbersShown)
{
}

QString CardListQuery::escape(const QString& identifier) const
{
    return _store.connections().database().driver()->escapeIdentifier(identifier, QSqlDriver::FieldName);
}

QString CardListQuery::table(int entityType) const
{
    return escape(_store.mapping().entityClass(entityType)->table->name);
}

QString CardListQuery::column(const QString& alias, int entityType, const common::Field& field) const
{
    const auto* cls = _store.mapping().entityClass(entityType);
    const auto* slot = _store.mapping().fieldSlot(*cls, field);
    Q_ASSERT(slot);
    return alias + QLatin1Char('.') + escape(cls->table->columns.at(slot->column).name);
}

QString CardListQuery::relationTable(int relationType) const
{
    return escape(_store.mapping().relationTable(relationType)->name);
}

QString CardListQuery::relationBound(const QString& alias, int relationType, int slot) const
{
    const auto* relation = _store.mapping().relationTable(relationType);
    return alias + QLatin1Char('.') + escape(relation->columns.at(relation->slotAt(slot)->column).name);
}

// The relation's links in force: historic ones without an end.
QString CardListQuery::currentRelation(const QString& alias, int relationType) const
{
    return SqlPredicateCompiler::currentRelationCondition(_store.connections().database(), alias,
                                                          *_store.mapping().relationTable(relationType));
}

// Of the entity's class and not ended. A class at the root of its table
// needs no type test; left out, it cannot keep an index from ordering.
QString CardListQuery::currentEntity(const QString& alias, int entityType) const
{
    return SqlPredicateCompiler::currentEntityCondition(_store.connections().database(), alias,
                                                        *_store.mapping().entityClass(entityType));
}

QString CardListQuery::textKey(const QString& expression, bool caseless) const
{
    QString key = QStringLiteral("COALESCE(%1, '')").arg(expression);
    if (caseless)
        key = QStringLiteral("lower(%1)").arg(key);
    // The database's own collation may skip punctuation; code order does not.
    if (!SqlDialect::of(_store.connections().database()).isSQLite())
        key += QStringLiteral(" COLLATE \"C\"");
    return key;
}

// A filter on the owner keeps owned cards only: then the joins are inner,
// and the database may start from the owners the filter names.
QString CardListQuery::ownerJoins(const Statement& s) const
{
    const int links = int(RelationType::CardUserRelation);
    const int user = int(db::EntityType::User);
    return QStringLiteral(" %1 JOIN %2 cu ON cu.second_id = c.id AND %3 %1 JOIN %4 u ON u.id = cu.first_id AND %5")
        .arg(s.ownerRequired ? QStringLiteral("INNER") : QStringLiteral("LEFT"), relationTable(links),
             currentRelation(QStringLiteral("cu"), links), table(user), currentEntity(QStringLiteral("u"), user));
}

QString CardListQuery::typeJoins() const
{
    const int links = int(RelationType::CardCardTypeRelation);
    const int type = int(db::EntityType::CardType);
    return QStringLiteral(" LEFT JOIN %1 ct ON ct.first_id = c.id AND %2 LEFT JOIN %3 t ON t.id = ct.second_id AND %4")
        .arg(relationTable(links), currentRelation(QStringLiteral("ct"), links), table(type),
             currentEntity(QStringLiteral("t"), type));
}

QString CardListQuery::statusJoins() const
{
    const int links = int(RelationType::CardStatusRelation);
    const int status = int(db::EntityType::CardStatus);
    return QStringLiteral(" LEFT JOIN %1 cs ON cs.first_id = c.id AND %2 LEFT JOIN %3 s ON s.id = cs.second_id AND %4")
        .arg(relationTable(links), currentRelation(QStringLiteral("cs"), links), table(status),
             currentEntity(QStringLiteral("s"), status));
}

QString CardListQuery::issuerJoins() const
{
    const int links = int(RelationType::CardIssuerRelation);
    const int admin = int(db::EntityType::Administrator);
    return QStringLiteral(" LEFT JOIN %1 ci ON ci.first_id = c.id AND %2 LEFT JOIN %3 a ON a.id = ci.second_id AND %4")
        .arg(relationTable(links), currentRelation(QStringLiteral("ci"), links), table(admin),
             currentEntity(QStringLiteral("a"), admin));
}

// An operator without a full name is named by the log-in name, as everywhere else.
QString CardListQuery::issuerName() const
{
    const int admin = int(db::EntityType::Administrator);
    return QStringLiteral("COALESCE(NULLIF(%1, ''), %2)")
        .arg(column(QStringLiteral("a"), admin, db::Administrator::FullName),
             column(QStringLiteral("a"), admin, db::Administrator::Username));
}

QString CardListQuery::ownerLinkCondition(const QList<int>& ids, bool orNone, int relationType, bool userFirst,
                                          QVariantList& values) const
{
    const QString userSide = userFirst ? QStringLiteral("first_id") : QStringLiteral("second_id");
    const QString otherSide = userFirst ? QStringLiteral("second_id") : QStringLiteral("first_id");
    const QString links = relationTable(relationType);
    const QString current = currentRelation(QStringLiteral("l"), relationType);
    const QVariantList linked = SqlRunner::positiveIds(ids);
    QStringList alternatives;
    if (!linked.isEmpty()) {
        values << linked;
        alternatives << QStringLiteral("u.id IN (SELECT l.%1 FROM %2 l WHERE l.%3 IN (%4) AND %5)")
                            .arg(userSide, links, otherSide, valuePlaceholders(linked), current);
    }
    if (orNone)
        alternatives << QStringLiteral(
                            "(u.id IS NOT NULL AND NOT EXISTS (SELECT 1 FROM %1 l WHERE l.%2 = u.id AND %3))")
                            .arg(links, userSide, current);
    if (alternatives.isEmpty())
        return QStringLiteral("1 = 0");
    return QLatin1Char('(') + alternatives.join(QStringLiteral(" OR ")) + QLatin1Char(')');
}

CardListQuery::Statement CardListQuery::filtered(const Filter& filter) const
{
    Statement s;
    const auto add = [&s](const QString& condition, const QVariantList& values = {}) {
        s.conditions << condition;
        s.values << values;
    };
    s.ownerRequired = !filter.userIds.isEmpty() || !filter.accessGroupIds.isEmpty() || !filter.departmentIds.isEmpty()
        || !filter.guestTypeIds.isEmpty();
    if (s.ownerRequired)
        s.join(ownerJoins(s));
    if (!filter.userIds.isEmpty()) {
        const QVariantList ids = SqlRunner::intValues(filter.userIds);
        add(QStringLiteral("u.id IN (%1)").arg(valuePlaceholders(ids)), ids);
    }
    const auto byOwnerLink = [&](const QList<int>& ids, bool orNone, RelationType type, bool userFirst) {
        if (ids.isEmpty())
            return;
        QVariantList values;
        const QString condition = ownerLinkCondition(ids, orNone, int(type), userFirst, values);
        add(condition, values);
    };
    const auto orNone = [](const QList<int>& ids, bool flag) { return flag || ids.contains(-1); };
    byOwnerLink(filter.accessGroupIds, orNone(filter.accessGroupIds, filter.withoutGroup),
                RelationType::AccessGroupUserRelation, true);
    byOwnerLink(filter.departmentIds, orNone(filter.departmentIds, filter.withoutDepartment),
                RelationType::DepartmentUserRelation, true);
    // A visitor type filter keeps owners of one of the types only.
    byOwnerLink(filter.guestTypeIds, false, RelationType::GuestTypeUsersRelation, false);

    // The card's own links, each a set of card ids.
    const auto byCardLink = [&](RelationType type, int entityType, const common::Field& field,
                                const QVariantList& values) {
        if (values.isEmpty())
            return;
        add(QStringLiteral("c.id IN (SELECT l.first_id FROM %1 l JOIN %2 x ON x.id = l.second_id WHERE %3 AND %4 AND "
                           "%5 IN (%6))")
                .arg(relationTable(int(type)), table(entityType), currentRelation(QStringLiteral("l"), int(type)),
                     currentEntity(QStringLiteral("x"), entityType), column(QStringLiteral("x"), entityType, field),
                     valuePlaceholders(values)),
            values);
    };
    byCardLink(RelationType::CardCardTypeRelation, int(db::EntityType::CardType), db::CardType::Kind,
               SqlRunner::intValues(filter.kinds));
    byCardLink(RelationType::CardCardTypeRelation, int(db::EntityType::CardType), db::CardType::Function,
               SqlRunner::intValues(filter.functions));
    byCardLink(RelationType::CardStatusRelation, int(db::EntityType::CardStatus), db::CardStatus::State,
               SqlRunner::intValues(filter.states));

    if (!filter.cardNumber.isEmpty()) {
        // Numbers the viewer may not see are not searched either: a match
        // would tell them.
        if (!_numbersShown) {
            add(QStringLiteral("1 = 0"));
        } else {
            const SqlDialect& dialect = SqlDialect::of(_store.connections().database());
            add(QStringLiteral("(%1 OR %2)")
                    .arg(dialect.containsExpr(column(c, cardType, db::Card::Number)),
                         dialect.containsExpr(column(c, cardType, db::Card::FormattedNumberData))),
                {filter.cardNumber, filter.cardNumber});
        }
    }
    return s;
}

QString CardListQuery::orderBy(const QList<CardOrdering>& orderings, Statement& s) const
{
    const CardOrdering ordering =
        orderings.isEmpty() ? CardOrdering::card_formattedNumberData_Ascending : orderings.first();
    const QString direction = int(ordering) % 2 == 1 ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const QString ownerLinkStart =
        QStringLiteral("CASE WHEN u.id IS NOT NULL THEN %1 END")
            .arg(relationBound(QStringLiteral("cu"), int(RelationType::CardUserRelation), startSlot));
    QString term;
    switch (CardOrdering(int(ordering) & ~1)) {
    case CardOrdering::card_formattedNumberData_Ascending:
        // Without the right to see them numbers order nothing: the id does.
        if (_numbersShown)
            term = textKey(column(c, cardType, db::Card::FormattedNumberData), false) + QLatin1Char(' ') + direction;
        break;
    case CardOrdering::card_user_displayName_Ascending:
        s.join(ownerJoins(s));
        term = textKey(column(QStringLiteral("u"), int(db::EntityType::User), db::User::DisplayName), true)
            + QLatin1Char(' ') + direction;
        break;
    case CardOrdering::card_issuerAdmin_fullName_Ascending:
        s.join(issuerJoins());
        term = textKey(issuerName(), true) + QLatin1Char(' ') + direction;
        break;
    case CardOrdering::card_user_validFrom_Ascending: {
        // What the list shows as issued on.
        s.join(ownerJoins(s));
        s.join(typeJoins());
        const QString typeLinkStart =
            QStringLiteral("CASE WHEN t.id IS NOT NULL THEN %1 END")
                .arg(relationBound(QStringLiteral("ct"), int(RelationType::CardCardTypeRelation), startSlot));
        term = nullableKey(QStringLiteral("COALESCE(%1, %2, %3)")
                               .arg(ownerLinkStart, typeLinkStart, column(c, cardType, db::Card::ValidFrom)),
                           direction);
        break;
    }
    case CardOrdering::card_user_validTo_Ascending:
        s.join(ownerJoins(s));
        term = nullableKey(QStringLiteral("COALESCE(%1, %2)")
                               .arg(column(c, cardType, db::Card::ValidTo),
                                    column(QStringLiteral("u"), int(db::EntityType::User), db::User::ValidTo)),
                           direction);
        break;
    case CardOrdering::card_status_state_Ascending:
        s.join(statusJoins());
        term =
            nullableKey(column(QStringLiteral("s"), int(db::EntityType::CardStatus), db::CardStatus::State), direction);
        break;
    default:
        break; // an ordering this list does not know: by id
    }
    // The id last, so that pages neither overlap nor skip cards of equal keys.
    return QStringLiteral(" ORDER BY ") + (term.isEmpty() ? QString() : term + QStringLiteral(", "))
        + QStringLiteral("c.id ASC");
}

int CardListQuery::count(const Statement& s) const
{
    QSqlQuery query =
        SqlRunner::run(_store.connections().database(),
                       QStringLiteral("SELECT COUNT(*) FROM %1 c%2").arg(table(cardType), s.tail()), s.values);
    return query.next() ? query.value(0).toInt() : 0;
}

QList<int> CardListQuery::pageIds(const Statement& s, const QString& order, const QPair<int, int>& page,
                                  std::optional<int>* total) const
{
    QVariantList values = s.values;
    values << page.first << qint64(page.first) * page.second;
    const QString counted = total ? QStringLiteral(", COUNT(*) OVER ()") : QString();
    QSqlQuery query = SqlRunner::run(
        _store.connections().database(),
        QStringLiteral("SELECT c.id%1 FROM %2 c%3%4 LIMIT ? OFFSET ?").arg(counted, table(cardType), s.tail(), order),
        values);
    QList<int> ids;
    while (query.next()) {
        ids << query.value(0).toInt();
        if (total)
            *total = query.value(1).toInt();
    }
    return ids;
}

QList<CardListQuery::Row> CardListQuery::readRows(const QString& tail, const QVariantList& values,
                                                  const QString& order) const
{
    const int user = int(db::EntityType::User);
    const int departments = int(RelationType::DepartmentUserRelation);
    const int department = int(db::EntityType::Department);
    // The name of the owner's first department link in force.
    const QString departmentName =
        QStringLiteral("(SELECT COALESCE(%1, '') FROM %2 l JOIN %3 d ON d.id = l.second_id WHERE l.first_id = u.id AND "
                       "%4 ORDER BY l.id LIMIT 1)")
            .arg(column(QStringLiteral("d"), department, db::Department::Name), relationTable(departments),
                 table(department), currentRelation(QStringLiteral("l"), departments));
    const QStringList selected{
        QStringLiteral("c.id"),
        column(c, cardType, db::Card::Number),
        column(c, cardType, db::Card::FormattedNumberData),
        column(c, cardType, db::Card::ValidFrom),
        column(c, cardType, db::Card::ValidTo),
        QStringLiteral("t.id"),
        column(QStringLiteral("t"), int(db::EntityType::CardType), db::CardType::Kind),
        column(QStringLiteral("t"), int(db::EntityType::CardType), db::CardType::Function),
        relationBound(QStringLiteral("ct"), int(RelationType::CardCardTypeRelation), startSlot),
        QStringLiteral("u.id"),
        column(QStringLiteral("u"), user, db::User::DisplayName),
        column(QStringLiteral("u"), user, db::User::EmployeeNumber),
        column(QStringLiteral("u"), user, db::User::ValidTo),
        relationBound(QStringLiteral("cu"), int(RelationType::CardUserRelation), startSlot),
        departmentName,
        issuerName(),
        QStringLiteral("s.id"),
        column(QStringLiteral("s"), int(db::EntityType::CardStatus), db::CardStatus::State),
    };
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 c").arg(selected.join(QStringLiteral(", ")), table(cardType)) + tail + order;
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql, values);
    query.setForwardOnly(true);

    const auto text = [&query](int i) {
        const QString value = query.value(i).toString();
        return value.isEmpty() ? std::nullopt : std::optional<QString>(value);
    };
    const auto time = [&query](int i) {
        const QDateTime value =
            SqlValueCodec::fromStorage(db::ValueKind::DateTime, QString(), query.value(i)).toDateTime();
        return value.isValid() ? std::optional<QDateTime>(value) : std::nullopt;
    };
    QList<Row> rows;
    while (query.next()) {
        Row row;
        row.cardId = query.value(0).toInt();
        if (_numbersShown) {
            row.cardNumber = text(1);
            row.formattedNumberData = text(2);
        }
        row.cardValidFrom = time(3);
        row.cardValidTo = time(4);
        if (!query.isNull(5)) {
            row.cardTypeKind = query.value(6).toInt();
            row.cardTypeFunction = query.value(7).toInt();
            row.cardTypeAssignedOn = time(8);
        }
        if (!query.isNull(9)) {
            row.owner = query.value(10).toString();
            row.ownerEmployeeNumber = text(11);
            row.ownerValidTo = time(12);
            row.ownerAssignedOn = time(13);
            if (!query.isNull(14))
                row.ownerDepartment = query.value(14).toString();
        }
        row.issuer = text(15);
        if (!query.isNull(16))
            row.statusState = query.value(17).toInt();
        rows << row;
    }
    return rows;
}

QList<CardListQuery::Row> CardListQuery::rowsOf(const QList<int>& ids) const
{
    if (ids.isEmpty())
        return {};
    Statement s;
    s.join(ownerJoins(s));
    s.join(typeJoins());
    s.join(statusJoins());
    s.join(issuerJoins());
    s.values = SqlRunner::intValues(ids);
    s.conditions << QStringLiteral("c.id IN (%1)").arg(valuePlaceholders(s.values));
    QHash<int, Row> byId;
    for (const Row& row : readRows(s.tail(), s.values, QString()))
        byId.insert(*row.cardId, row);
    return rowsInIdOrder(ids, byId);
}

CardListQuery::Response CardListQuery::read(const Filter& filter, const std::optional<QPair<int, int>>& page,
                                            const QList<CardOrdering>& orderings, bool withFilterData) const
{
    Response response;
    response.dataSet_ = withFilterData
        ? APIDataSanitizer::prepareForAPI(BulkDataReader::read(_store, BulkDataReader::filterData()), _viewer)
        : std::make_shared<common::DataSet>();
    if (!page) {
        response.rows_ = allRows(filter, orderings);
        response.totalCount_ = response.rows_.size();
        return response;
    }
    const Statement s = filtered(filter);
    Statement ordered = s;
    const QString order = orderBy(orderings, ordered);
    QList<int> ids;
    std::optional<int> total;
    if (page->first > 0 && page->second >= 0) {
        // Unfiltered, the count is the table's and the order may walk an
        // index; filtered, one pass finds the matches, counts and orders them.
        if (s.conditions.isEmpty())
            ids = pageIds(ordered, order, *page, nullptr);
        else
            ids = pageIds(ordered, order, *page, &total);
    }
    // No row of the page tells the count: a page past the end, say.
    response.totalCount_ = total.value_or(0);
    if (!total && (s.conditions.isEmpty() || page->second != 0 || page->first <= 0))
        response.totalCount_ = count(s);
    response.rows_ = rowsOf(ids);
    return response;
}

QList<CardListQuery::Row> CardListQuery::allRows(const Filter& filter, const QList<CardOrdering>& orderings) const
{
    Statement s = filtered(filter);
    const QString order = orderBy(orderings, s);
    s.join(ownerJoins(s));
    s.join(typeJoins());
    s.join(statusJoins());
    s.join(issuerJoins());
    return readRows(s.tail(), s.values, order);
}

} // namespace sarvik::backend

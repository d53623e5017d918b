#include "sarvik/backend/visitors/VisitorListQuery.h"

#include "sarvik/backend/records/RowsInIdOrder.h"
#include "sarvik/backend/store/sql/SqlDialect.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/SqlValueCodec.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/db/Administrator.h"
#include "sarvik/db/Card.h"
#include "sarvik/db/RelationType.h"
#include "sarvik/db/Truck_Truck.h"
#include "sarvik/db/User.h"
#include "sarvik/db/VisitorCompany.h"

#include <QHash>
#include <QSqlQuery>

namespace sarvik::backend {

using db::EntityType;
using db::RelationType;
using VisitorOrdering = VisitorListQuery::Ordering;

namespace {

const int userType = int(EntityType::User);
const QString u = QStringLiteral("u");

} // namespace

VisitorListQuery::VisitorListQuery(StoreEntityService& store, bool numbersShown)
    : _store(store), _names(store), _numbersShown(numbersShown)
{
}

QString VisitorListQuery::userColumn(const common::Field& field) const
{
    return _names.column(u, userType, field);
}

QString VisitorListQuery::linkedJoin(const QString& alias, int entityType, int relationType, const QString& owner,
                                     bool ownerFirst) const
{
    const QString ownerSide = ownerFirst ? QStringLiteral("first_id") : QStringLiteral("second_id");
    const QString farSide = ownerFirst ? QStringLiteral("second_id") : QStringLiteral("first_id");
    const QString far = alias + QStringLiteral("x");
    return QStringLiteral(" LEFT JOIN %1 %2 ON %2.id = (SELECT MIN(l.%3) FROM %4 l JOIN %1 %5 ON %5.id = l.%3 AND %6 "
                          "WHERE l.%7 = %8 AND %9)")
        .arg(_names.table(entityType), alias, farSide, _names.relationTable(relationType), far,
             _names.currentEntity(far, entityType), ownerSide, owner,
             _names.currentRelation(QStringLiteral("l"), relationType));
}

QString VisitorListQuery::companyJoin() const
{
    return linkedJoin(QStringLiteral("co"), int(EntityType::VisitorCompany),
                      int(RelationType::VisitorCompanyUserRelation), QStringLiteral("u.id"), false);
}

QString VisitorListQuery::escortJoin() const
{
    return linkedJoin(QStringLiteral("es"), userType, int(RelationType::GuestEscortingUserRelation),
                      QStringLiteral("u.id"), true);
}

QString VisitorListQuery::truckJoin() const
{
    return linkedJoin(QStringLiteral("tr"), int(EntityType::Truck_Truck), int(RelationType::UserTruckRelation),
                      QStringLiteral("u.id"), true);
}

QString VisitorListQuery::cardJoin() const
{
    return linkedJoin(QStringLiteral("hc"), int(EntityType::Card), int(RelationType::CardUserRelation),
                      QStringLiteral("u.id"), true);
}

QString VisitorListQuery::issuerJoin() const
{
    return linkedJoin(QStringLiteral("ia"), int(EntityType::Administrator), int(RelationType::CardIssuerRelation),
                      QStringLiteral("hc.id"), true);
}

// An operator without a full name is named by the log-in name, as everywhere else.
QString VisitorListQuery::issuerName() const
{
    const int admin = int(EntityType::Administrator);
    return QStringLiteral("COALESCE(NULLIF(%1, ''), %2)")
        .arg(_names.column(QStringLiteral("ia"), admin, db::Administrator::FullName),
             _names.column(QStringLiteral("ia"), admin, db::Administrator::Username));
}

QString VisitorListQuery::linkedToOneOf(const QList<int>& ids, int relationType, QVariantList& values) const
{
    const QVariantList linked = SqlRunner::intValues(ids);
    values << linked;
    return QStringLiteral("u.id IN (SELECT l.second_id FROM %1 l WHERE l.first_id IN (%2) AND %3)")
        .arg(_names.relationTable(relationType), SqlRunner::placeholders(linked.size()),
             _names.currentRelation(QStringLiteral("l"), relationType));
}

// SQLite folds only ASCII letters, as the other lists' text keys do.
QString VisitorListQuery::containsCaseless(const QString& expression) const
{
    return SqlDialect::of(_store.connections().database())
        .containsExpr(QStringLiteral("lower(COALESCE(%1, ''))").arg(expression));
}

SqlStatement VisitorListQuery::filtered(const Filter& filter) const
{
    SqlStatement s;
    const auto add = [&s](const QString& condition, const QVariantList& values = {}) {
        s.conditions << condition;
        s.values << values;
    };
    add(_names.currentEntity(u, userType));
    add(userColumn(db::User::IsGuest) + QStringLiteral(" = ?"), {SqlValueCodec::toStorage(db::ValueKind::Bool, true)});
    const auto flag = [&](const common::Field& field, const std::optional<bool>& wanted) {
        if (wanted)
            add(userColumn(field) + QStringLiteral(" = ?"), {SqlValueCodec::toStorage(db::ValueKind::Bool, *wanted)});
    };
    flag(db::User::IsActive, filter.active);
    flag(db::User::IsAnonymous, filter.anonymous);
    if (!filter.visitorIds.isEmpty()) {
        const QVariantList ids = SqlRunner::intValues(filter.visitorIds);
        add(QStringLiteral("u.id IN (%1)").arg(SqlRunner::placeholders(ids.size())), ids);
    }
    const auto byLink = [&](const QList<int>& ids, RelationType type) {
        if (ids.isEmpty())
            return;
        QVariantList values;
        const QString condition = linkedToOneOf(ids, int(type), values);
        add(condition, values);
    };
    byLink(filter.guestTypeIds, RelationType::GuestTypeUsersRelation);
    byLink(filter.companyIds, RelationType::VisitorCompanyUserRelation);
    if (!filter.cardNumber.isEmpty()) {
        // Numbers the viewer may not see are not searched either: a match would tell them.
        if (!_numbersShown) {
            add(QStringLiteral("1 = 0"));
        } else {
            s.join(cardJoin());
            add(SqlDialect::of(_store.connections().database())
                    .containsExpr(_names.column(QStringLiteral("hc"), int(EntityType::Card), db::Card::Number)),
                {filter.cardNumber});
        }
    }
    if (!filter.text.isEmpty()) {
        s.join(companyJoin());
        s.join(escortJoin());
        s.join(truckJoin());
        const QString needle = filter.text.toLower();
        add(QStringLiteral("(%1 OR %2 OR %3 OR %4)")
                .arg(containsCaseless(userColumn(db::User::DisplayName)),
                     containsCaseless(_names.column(QStringLiteral("co"), int(EntityType::VisitorCompany),
                                                    db::VisitorCompany::Name)),
                     containsCaseless(_names.column(QStringLiteral("es"), userType, db::User::DisplayName)),
                     containsCaseless(_names.column(QStringLiteral("tr"), int(EntityType::Truck_Truck),
                                                    db::Truck_Truck::LicensePlate))),
            {needle, needle, needle, needle});
    }
    return s;
}

QString VisitorListQuery::orderBy(const QList<VisitorOrdering>& orderings, SqlStatement& s) const
{
    const int ordering = orderings.isEmpty() ? 0 : int(orderings.first());
    const QString direction = ordering % 2 == 1 ? QStringLiteral("DESC") : QStringLiteral("ASC");
    const auto text = [&](const QString& expression) -> QString {
        return _names.textKey(expression, true) + QLatin1Char(' ') + direction;
    };
    QString term;
    switch (VisitorOrdering(ordering & ~1)) {
    case VisitorOrdering::user_userId_Ascending:
        term = QStringLiteral("u.id ") + direction;
        break;
    case VisitorOrdering::user_displayName_Ascending:
        term = text(userColumn(db::User::DisplayName));
        break;
    case VisitorOrdering::user_company_name_Ascending:
        s.join(companyJoin());
        term = text(_names.column(QStringLiteral("co"), int(EntityType::VisitorCompany), db::VisitorCompany::Name));
        break;
    case VisitorOrdering::user_validFrom_Ascending:
        term = StoreSqlNames::nullableKey(userColumn(db::User::ValidFrom), direction);
        break;
    case VisitorOrdering::user_validTo_Ascending:
        term = StoreSqlNames::nullableKey(userColumn(db::User::ValidTo), direction);
        break;
    case VisitorOrdering::user_isActive_Ascending:
        term = StoreSqlNames::nullableKey(userColumn(db::User::IsActive), direction);
        break;
    case VisitorOrdering::user_cards_formattedNumberData_Ascending: {
        // Without the right to see them numbers order nothing: the id does.
        if (!_numbersShown)
            break;
        // Decimal numbers by value: the shorter first, then digit by digit.
        s.join(cardJoin());
        const QString number = _names.column(QStringLiteral("hc"), int(EntityType::Card), db::Card::Number);
        term = StoreSqlNames::nullableKey(QStringLiteral("LENGTH(%1)").arg(number), direction) + QStringLiteral(", ")
            + _names.textKey(number, false) + QLatin1Char(' ') + direction;
        break;
    }
    case VisitorOrdering::user_truck_licensePlate_Ascending:
        s.join(truckJoin());
        term = text(_names.column(QStringLiteral("tr"), int(EntityType::Truck_Truck), db::Truck_Truck::LicensePlate));
        break;
    case VisitorOrdering::user_cards_issuerAdmin_fullName_Ascending:
        s.join(cardJoin());
        s.join(issuerJoin());
        term = text(issuerName());
        break;
    default:
        break; // an ordering this list does not know: by id
    }
    // The id last, so that pages neither overlap nor skip visitors of equal keys.
    return QStringLiteral(" ORDER BY ") + (term.isEmpty() ? QString() : term + QStringLiteral(", "))
        + QStringLiteral("u.id ASC");
}

int VisitorListQuery::count(const SqlStatement& s) const
{
    QSqlQuery query =
        SqlRunner::run(_store.connections().database(),
                       QStringLiteral("SELECT COUNT(*) FROM %1 u%2").arg(_names.table(userType), s.tail()), s.values);
    return query.next() ? query.value(0).toInt() : 0;
}

QList<int> VisitorListQuery::pageIds(const SqlStatement& s, const QString& order, const QPair<int, int>& page,
                                     std::optional<int>* total) const
{
    QVariantList values = s.values;
    values << page.first << qint64(page.first) * page.second;
    QSqlQuery query = SqlRunner::run(_store.connections().database(),
                                     QStringLiteral("SELECT u.id, COUNT(*) OVER () FROM %1 u%2%3 LIMIT ? OFFSET ?")
                                         .arg(_names.table(userType), s.tail(), order),
                                     values);
    QList<int> ids;
    while (query.next()) {
        ids << query.value(0).toInt();
        *total = query.value(1).toInt();
    }
    return ids;
}

void VisitorListQuery::joinAll(SqlStatement& s) const
{
    s.join(companyJoin());
    s.join(escortJoin());
    s.join(truckJoin());
    s.join(cardJoin());
    s.join(issuerJoin());
}

QList<VisitorListQuery::Row> VisitorListQuery::readRows(const SqlStatement& s, const QString& order) const
{
    const int guestTypes = int(RelationType::GuestTypeUsersRelation);
    const int guestType = int(EntityType::GuestType);
    const QString guestTypeId =
        QStringLiteral("(SELECT MIN(l.first_id) FROM %1 l JOIN %2 g ON g.id = l.first_id AND %3 WHERE l.second_id = "
                       "u.id AND %4)")
            .arg(_names.relationTable(guestTypes), _names.table(guestType),
                 _names.currentEntity(QStringLiteral("g"), guestType),
                 _names.currentRelation(QStringLiteral("l"), guestTypes));
    const QStringList selected{
        QStringLiteral("u.id"),
        userColumn(db::User::IsAnonymous),
        userColumn(db::User::IsActive),
        userColumn(db::User::DisplayName),
        userColumn(db::User::ValidFrom),
        userColumn(db::User::ValidTo),
        guestTypeId,
        QStringLiteral("co.id"),
        _names.column(QStringLiteral("co"), int(EntityType::VisitorCompany), db::VisitorCompany::Name),
        _names.column(QStringLiteral("es"), userType, db::User::DisplayName),
        QStringLiteral("hc.id"),
        _names.column(QStringLiteral("hc"), int(EntityType::Card), db::Card::Number),
        _names.column(QStringLiteral("tr"), int(EntityType::Truck_Truck), db::Truck_Truck::LicensePlate),
        QStringLiteral("CASE WHEN ia.id IS NOT NULL THEN %1 END").arg(issuerName()),
    };
    const QString sql =
        QStringLiteral("SELECT %1 FROM %2 u").arg(selected.join(QStringLiteral(", ")), _names.table(userType))
        + s.tail() + order;
    QSqlQuery query = SqlRunner::run(_store.connections().database(), sql, s.values);
    query.setForwardOnly(true);

    const auto text = [&query](int i) {
        return query.isNull(i) ? std::nullopt : std::optional<QString>(query.value(i).toString());
    };
    const auto time = [&query](int i) {
        const QDateTime value =
            SqlValueCodec::fromStorage(db::ValueKind::DateTime, QString(), query.value(i)).toDateTime();
        return value.isValid() ? std::optional<QDateTime>(value) : std::nullopt;
    };
    QList<Row> rows;
    while (query.next()) {
        Row row;
        row.userId = query.value(0).toInt();
        row.isAnonymous = query.value(1).toBool();
        row.isActive = query.value(2).toBool();
        row.displayName = query.value(3).toString();
        row.validFrom = time(4);
        row.validTo = time(5);
        if (!query.isNull(6))
            row.guestTypeId = query.value(6).toInt();
        if (!query.isNull(7))
            row.company = query.value(8).toString();
        row.escortName = text(9);
        if (!query.isNull(10)) {
            row.cardId = query.value(10).toInt();
            bool ok = false;
            const qulonglong number = query.value(11).toString().toULongLong(&ok);
            if (_numbersShown && ok)
                row.cardNumber = number;
            row.cardIssuer = text(13);
        }
        row.licensePlate = text(12);
        rows << row;
    }
    return rows;
}

QList<VisitorListQuery::Row> VisitorListQuery::rowsOf(const QList<int>& ids) const
{
    if (ids.isEmpty())
        return {};
    SqlStatement s;
    joinAll(s);
    s.values = SqlRunner::intValues(ids);
    s.conditions << QStringLiteral("u.id IN (%1)").arg(SqlRunner::placeholders(s.values.size()));
    QHash<int, Row> byId;
    for (const Row& row : readRows(s, QString()))
        byId.insert(*row.userId, row);
    return rowsInIdOrder(ids, byId);
}

VisitorListQuery::Response VisitorListQuery::read(const Filter& filter, const std::optional<QPair<int, int>>& page,
                                                  const QList<VisitorOrdering>& orderings) const
{
    Response response;
    response.dataSet_ = std::make_shared<common::DataSet>();
    SqlStatement s = filtered(filter);
    if (!page) {
        const QString order = orderBy(orderings, s);
        joinAll(s);
        response.rows_ = readRows(s, order);
        response.totalCount_ = response.rows_.size();
        return response;
    }
    SqlStatement ordered = s;
    const QString order = orderBy(orderings, ordered);
    QList<int> ids;
    std::optional<int> total;
    if (page->first > 0 && page->second >= 0)
        ids = pageIds(ordered, order, *page, &total);
    // No row of the page tells the count: a page past the end, say.
    response.totalCount_ = total ? *total : count(s);
    response.rows_ = rowsOf(ids);
    return response;
}

} // namespace sarvik::backend

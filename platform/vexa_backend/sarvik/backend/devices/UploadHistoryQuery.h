#pragma once

#include "sarvik/backend/records/SqlStatement.h"

#include "sarvik/common/Field.h"
#include "sarvik/common/dto/ProjectionDataResponse.h"
#include "sarvik/db/UploadLogMethod.h"
#include "sarvik/db/UploadLogQuery.h"

#include <QDateTime>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The upload log: one row per upload transaction with its log, controller
// and operator, filtered, counted, ordered and cut to the page in the
// database; and one transaction with its change logs for its details.
// Caller values are only bound, never written into a statement.
class UploadHistoryQuery
{
public:
    using Row = db::UploadLogQuery::getProjectionForUploadLogRow;
    using Ordering = db::UploadLogQuery::getProjectionForUploadLogOrdering;
    using Response = common::ProjectionDataResponse<Row>;

    // A null bound or an empty list does not filter. from is inclusive, to
    // exclusive; both bound the transaction's start.
    struct Filter
    {
        QDateTime from;
        QDateTime to;
        QList<db::UploadLogMethod> methods;
        QList<int> acuIds;
        QList<int> adminIds;
    };

    // Up to fewMatches matches a window is sorted from the list of matches;
    // beyond, the order's index is walked.
    UploadHistoryQuery(StoreEntityService& store, std::shared_ptr<db::Administrator> viewer, int fewMatches = 10000);

    // window: (row count, zero-based offset of the first row); absent: every
    // row. The first ordering applies; none is newest start first; the
    // transaction id breaks ties in the key's direction. withFilterData: the
    // data set holds the controllers and operators the filters offer.
    Response read(const Filter& filter, const std::optional<QPair<int, int>>& window, const QList<Ordering>& orderings,
                  bool withFilterData) const;
    // The transaction, its controller (removed ones too), its change logs
    // and the entities they name. Empty when there is no such transaction.
    std::shared_ptr<common::DataSet> transactionData(int transactionId) const;

    // How a removed controller's name is served.
    static QString deletedName(const QString& name, int id);

private:
    using Statement = SqlStatement;

    // How a link to listed ids is tested: counting all matches goes best
    // from the list, walking an ordered window best by probing each row.
    enum class Membership { Listed, Probed };
    Statement filtered(const Filter& filter, Membership membership) const;
    QString orderBy(const QList<Ordering>& orderings, Statement& statement) const;
    int count(const Statement& statement) const;
    QList<int> pageIds(const Statement& statement, const QString& order,
                       const std::optional<QPair<int, int>>& window) const;
    QList<Row> rowsOf(const QList<int>& ids) const;

    QString logJoins() const;
    QString acuLink(const QString& owner) const;
    QString acuJoins() const;
    QString adminJoins() const; // after logJoins
    QString column(const QString& alias, int entityType, const common::Field& field) const;
    QString endColumn(const QString& alias, int entityType) const;
    QString table(int entityType) const;
    QString relationTable(int relationType) const;
    QString escape(const QString& identifier) const;
    QString textKey(const QString& expression) const;

    StoreEntityService& _store;
    std::shared_ptr<db::Administrator> _viewer;
    int _fewMatches;
};

} // namespace sarvik::backend

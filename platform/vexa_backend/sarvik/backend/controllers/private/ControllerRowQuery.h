#pragma once

#include "sarvik/common/Field.h"
#include "sarvik/db/ControllerQuery.h"

#include <QList>
#include <QPair>
#include <QString>

namespace sarvik::backend {

class StoreEntityService;

// The controllers' columns that the controllers page shows and the editor's
// save checks, read in one statement each instead of as whole records.
class ControllerRowQuery
{
public:
    using Row = db::ControllerQuery::getProjectionForControllersPageRow;

    // A current controller that has a given serial or address.
    struct Holder
    {
        int acuId = 0;
        QString serial;
        int ipAddress = 0;
        QString customHost;
    };

    explicit ControllerRowQuery(StoreEntityService& store);

    // Every current controller (not the types derived from it) with its
    // communication state, in id order.
    QList<Row> pageRows() const;
    // Current controllers whose serial is one of the spellings, or whose
    // address is the given one unless it is 0.
    QList<Holder> holders(const QStringList& serials, int address) const;
    // The numbers of the controller's current readers, one per link.
    QList<int> readerNumbers(int acuId) const;
    // (id, reported password digest) of every current controller.
    QList<QPair<int, QString>> passwordDigests() const;
    // The id of the controller's current status record; 0 when it has none.
    int statusId(int acuId) const;

private:
    QString escape(const QString& identifier) const;
    QString table(int entityType) const;
    QString relationTable(int relationType) const;
    QString column(const QString& alias, int entityType, const common::Field& field) const;
    // Of exactly the class, not ended.
    QString currentEntity(const QString& alias, int entityType) const;
    QString currentRelation(const QString& alias, int relationType) const;

    StoreEntityService& _store;
};

} // namespace sarvik::backend

#pragma once

#include "sarvik/common/Field.h"

#include <QString>

namespace sarvik::backend {

class StoreEntityService;

// The store's names as a hand-built statement needs them: tables, columns
// and the conditions of records and links in force, escaped by the driver.
class StoreSqlNames
{
public:
    explicit StoreSqlNames(StoreEntityService& store) : _store(store) {}

    QString escape(const QString& identifier) const;
    QString table(int entityType) const;
    QString column(const QString& alias, int entityType, const common::Field& field) const;
    QString relationTable(int relationType) const;
    // The historic bound of a relation's row: 0 its start, 1 its end.
    QString relationBound(const QString& alias, int relationType, int slot) const;
    QString currentRelation(const QString& alias, int relationType) const;
    QString currentEntity(const QString& alias, int entityType) const;
    // Texts as keys: empty and none alike, case-insensitive if asked, in code order.
    QString textKey(const QString& expression, bool caseless) const;
    // Keys that may be missing: missing ones first when ascending, last when descending.
    static QString nullableKey(const QString& expression, const QString& direction);
    bool isSQLite() const;

private:
    StoreEntityService& _store;
};

} // namespace sarvik::backend

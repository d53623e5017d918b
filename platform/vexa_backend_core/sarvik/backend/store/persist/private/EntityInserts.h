#pragma once

#include "sarvik/backend/store/sql/StoreMapping.h"

#include <QHash>
#include <QString>

namespace sarvik::backend {

class PersistRun;

// The save step that inserts new entities, parents first in the data set's
// order: each gets its stored id, which the relations of the save follow.
class EntityInserts
{
public:
    explicit EntityInserts(PersistRun& run) : _run(run) {}

    void write();

private:
    QString insertSql(const StoreMapping::EntityClass& cls) const;

    PersistRun& _run;
};

} // namespace sarvik::backend

/*
 * Lets a test stage how single reads go: getOne() counts the call, runs a hook and may throw
 * before it searches, while the other reads consult neither the hook nor the failure flag.
 */
#pragma once

#include "FakeEntityService.h"

#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/Administrator.h"

#include <QHash>
#include <QMap>
#include <QPair>

#include <functional>

// Serves operators, their groups and the groups' privilege records from
// memory, counting how often an operator is read.
class OperatorEntityService : public FakeEntityService
{
public:
    static std::shared_ptr<OperatorEntityService> make();

    std::shared_ptr<sarvik::db::AdminGroup> addGroup(bool hasAllPrivileges, const QMap<QString, int>& levels);
    std::shared_ptr<sarvik::db::Administrator>
    addOperator(const QString& userName, const QList<std::shared_ptr<sarvik::db::AdminGroup>>& groups);
    void addEntity(const EntityPtr& entity);

    // Goes up with every getOne() call, whatever entity type is asked for.
    int operatorReads = 0;
    int listReads = 0;
    // Runs inside each operator read, before it answers.
    std::function<void()> duringRead;
    // Tested after duringRead has run, so the hook can make the very read it runs in fail.
    bool failReads = false;

    EntityPtr getOne(sarvik::db::EntityType type, sarvik::common::Predicate predicate,
                     sarvik::common::EntityQueryMethod) override;
    EntityList getAll(sarvik::db::EntityType type, sarvik::common::EntityQueryMethod) override;
    EntityRelationList getAllRelation(sarvik::db::HandleType handle, EntityPtr owner,
                                      sarvik::common::RelationQueryMethod, sarvik::common::EntityQueryMethod) override;

private:
    std::shared_ptr<OperatorEntityService> self();

    int _nextId = 1;
    EntityList _entities;
    // Keyed by the relation handle as an int, then the owner's id.
    QHash<QPair<int, int>, EntityRelationList> _related;
};

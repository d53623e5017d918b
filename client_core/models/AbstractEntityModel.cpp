/*
 * Keeps rows of type and entity in step with an entity manager and answers views' questions about
 * them. Manager signals arrive through lambdas: additions go to addNonTypedEntity and changes to
 * refreshEntity, and both ask the constraints before storeEntity or updateEntity touches the rows.
 * The start and end of a mass change bracket such traffic and hold back signaling and sorting
 * meanwhile. The functionality flags are read at the moment of use, so they have to be set before
 * the calls that depend on them.
 */
#include "models/AbstractEntityModel.h"

#include "entitymanager/EntityManager.h"
#include "models/PseudoEntity.h"

#include "sarvik/db/ACU.h"
#include "sarvik/db/DoorProfile.h"
#include "sarvik/db/Reader.h"
#include "sarvik/db/User.h"

#include <QObject>
#include <QSize>

#include <algorithm>
#include <stdexcept>

namespace sarvik::client {

const QString AbstractEntityModel::entityMimeType = QStringLiteral("application/sarvik.entity");

AbstractEntityModel::iterator::iterator(AbstractEntityModel* model, int row)
    : index(model->index(row, 0, QModelIndex())), model(model), currentRow(row)
{
}

AbstractEntityModel::InnerStructure AbstractEntityModel::iterator::operator*() const
{
    const QModelIndex current = model->index(currentRow, 0, QModelIndex());
    return {model->getEntityType(current), model->getEntity(current)};
}

AbstractEntityModel::iterator& AbstractEntityModel::iterator::operator++()
{
    index = model->index(++currentRow, 0, QModelIndex());
    return *this;
}

bool AbstractEntityModel::iterator::operator==(const iterator& other) const
{
    return model == other.model && currentRow == other.currentRow;
}

AbstractEntityModel::AbstractEntityModel(std::shared_ptr<common::IEntityService> service, bool cached)
    : entityService(std::move(service)), signalProxy(new EntityModelSignalProxy), cached(cached)
{
}

AbstractEntityModel::AbstractEntityModel(std::shared_ptr<EntityManager> manager, bool cached)
    : AbstractEntityModel(std::shared_ptr<common::IEntityService>(manager), cached)
{
    // Not virtual yet: this class's own hookup runs.
    AbstractEntityModel::setAndConnectEntityManager(std::move(manager), false);
}

AbstractEntityModel::~AbstractEntityModel()
{
    // The manager's lambdas capture this model, so all connections are cut before anything they
    // use goes away. The proxy, the context object of them all, is deleted last.
    for (const auto& connection : qAsConst(serviceConnections))
        QObject::disconnect(connection);
    disconnectManagerConnections();
    entityManager.reset();
    delete signalProxy;
}

void AbstractEntityModel::setAndConnectEntityManager(std::shared_ptr<EntityManager> manager, bool doNotConnect)
{
    // The old manager is cut off first, since connecting overwrites the list of its connections. A
    // null manager leaves the model unconnected; doNotConnect stores the manager without listening
    // to it.
    disconnectManagerConnections();
    entityManager = std::move(manager);
    if (entityManager && !doNotConnect)
        connectEntityManager();
}

void AbstractEntityModel::connectEntityManager()
{
    EntityManager* manager = entityManager.get();
    // The proxy as context: no call reaches a model that is gone.
    managerConnections = {
        QObject::connect(manager, &EntityManager::massChangeStart, signalProxy, [this] { beginMassChange(); }),
        QObject::connect(manager, &EntityManager::massChangeEnd, signalProxy, [this] { endMassChange(); }),
        QObject::connect(manager, &EntityManager::entityAdded, signalProxy,
                         [this](EntityPtr entity) { addNonTypedEntity(entity, true); }),
        QObject::connect(manager, &EntityManager::entityRemoved, signalProxy,
                         [this](EntityPtr entity) { removeEntity(int(entity->getType()), entity->getId()); }),
        QObject::connect(manager, &EntityManager::entityUpdated, signalProxy,
                         [this](EntityPtr entity) {
                             refreshEntity({int(entity->getType()), entity});
                         }),
        QObject::connect(manager, &EntityManager::entityRelationsChanged, signalProxy,
                         [this](EntityPtr entity) {
                             refreshEntity({int(entity->getType()), entity});
                         }),
        QObject::connect(manager, &EntityManager::entityPersisted, signalProxy,
                         [this](EntityPtr entity, int previousId) {
                             InnerStructure row{int(entity->getType()), entity};
                             persistEntity(row, previousId);
                         }),
    };
    managerConnected = true;
}

void AbstractEntityModel::disconnectManagerConnections()
{
    if (!managerConnected)
        return;
    for (const auto& connection : managerConnections)
        QObject::disconnect(connection);
    managerConnected = false;
}

void AbstractEntityModel::disconnectEntityManager()
{
    disconnectManagerConnections();
}

void AbstractEntityModel::setEntityManager(std::shared_ptr<EntityManager> manager)
{
    entityManager = std::move(manager);
}

bool AbstractEntityModel::isIndexValid(const QModelIndex& index) const
{
    return index.isValid();
}

QVariant AbstractEntityModel::data(const QModelIndex& index, int role) const
{
    if (!isIndexValid(index))
        return {};
    const EntityPtr entity = getEntity(index);
    if (!entity)
        return {};
    const int type = getEntityType(index);
    // Roles answered in this switch win: a delegate registered for EntityIdRole is not asked, nor
    // is one for CommentRole, even where there is no comment. After them come the delegates, then
    // dataByEntity.
    switch (role) {
    case Qt::SizeHintRole:
        return QSize(200, 34);
    case EntityIdRole:
        return entity->getId();
    case EntityTypeRole:
        return type;
    case EntityIdTextRole:
        return QString::number(entity->getId());
    case EntityKeyRole:
        // Type 3 with id 12 gives 3-12x. With the type in front, equal ids of different types keep
        // different keys.
        return QStringLiteral("%1-%2x").arg(type).arg(entity->getId());
    case CommentRole:
        if (const auto* acu = dynamic_cast<const db::ACU*>(entity.get()); acu && !acu->getComment().isEmpty())
            return acu->getComment();
        return {};
    default:
        break;
    }
    const auto delegate = roleDelegates.constFind(role);
    if (delegate != roleDelegates.constEnd())
        return (*delegate)(index, {type, entity});
    return dataByEntity(entity, db::EntityType(type), role, alertsManager.get());
}

void AbstractEntityModel::setAlertsManager(std::shared_ptr<core::IAlertsManager> alerts)
{
    alertsManager = std::move(alerts);
}

void AbstractEntityModel::setFlags(int flags)
{
    // Replaces the whole set, where enableFunctionality and disableFunctionality change the given
    // flag and keep the rest.
    functionality = flags;
}

void AbstractEntityModel::enableFunctionality(Flags flag)
{
    functionality |= flag;
}

void AbstractEntityModel::disableFunctionality(Flags flag)
{
    functionality &= ~flag;
}

bool AbstractEntityModel::isEnabled(Flags flag) const
{
    return (functionality & flag) != 0;
}

void AbstractEntityModel::cache(const InnerStructure&) {}

void AbstractEntityModel::sortInnerStructure() {}

void AbstractEntityModel::persistEntity(InnerStructure& row, int previousId)
{
    // Drops a row still keyed by the temporary id.
    removeEntity(row.type, previousId);
    // Adds nothing: it updates the row under the new id if the model holds one.
    refreshEntity(row);
}

void AbstractEntityModel::storeEntities(const QList<InnerStructure>& rows)
{
    for (const auto& row : rows)
        storeEntity(row);
}

void AbstractEntityModel::updateEntities(int type, const QList<int>& ids)
{
    for (int id : ids)
        updateEntity(type, id);
}

void AbstractEntityModel::removeEntities(int type, const QList<int>& ids)
{
    for (int id : ids)
        removeEntity(type, id);
}

bool AbstractEntityModel::addNonTypedEntity(EntityPtr entity, bool sort)
{
    // Braces evaluate left to right, so the type is read before the entity is moved away. The
    // entity must not be null.
    InnerStructure row{int(entity->getType()), std::move(entity)};
    if (!passesConstraints(row, OnAdd))
        return false;
    storeEntity(row);
    if (cached)
        cache(row);
    // During a mass change the sort is left to endMassChange, so adding many rows sorts once.
    if (sort && isEnabled(SortAfterAdd) && !isInMassChange())
        sortInnerStructure();
    return true;
}

void AbstractEntityModel::connectServiceSignal(db::EntityType type, Flags flag,
                                               std::function<void(const QList<int>&)> handler)
{
    // Returns without an error if the flag is off at this moment or no service is set; enabling
    // the flag later does not connect by itself.
    if (!isEnabled(flag) || !entityService)
        return;
    const auto source =
        flag == FollowServicePersisted ? entityService->persistedSignal(type) : entityService->updatedSignal(type);
    if (!source)
        return;
    // The handle is kept for the destructor. As the connection is direct, the handler runs in the
    // thread that emits.
    serviceConnections << QObject::connect(
        source.get(), &common::IDSignalProxy::directSignal, signalProxy,
        [handler = std::move(handler)](const QList<int>& ids, const std::shared_ptr<common::SignalTag>&) {
            handler(ids);
        },
        Qt::DirectConnection);
}

void AbstractEntityModel::addRoleDelegate(int role, RoleDelegate delegate)
{
    // A role has one delegate; clearRoleDelegates frees a role for another one, and frees all the
    // others with it.
    if (roleDelegates.contains(role))
        throw std::runtime_error("AbstractEntityModel: Delegate already assigned to role!");
    roleDelegates.insert(role, std::move(delegate));
}

void AbstractEntityModel::addRoleDelegate(CustomRoles role, RoleDelegate delegate)
{
    addRoleDelegate(int(role), std::move(delegate));
}

void AbstractEntityModel::clearRoleDelegates()
{
    roleDelegates.clear();
}

QVariant AbstractEntityModel::data(const QModelIndex& index, CustomRoles role) const
{
    return data(index, int(role));
}

const AbstractEntityModel::Constraint* AbstractEntityModel::addConstraint(ConstraintPredicate predicate,
                                                                          ConstraintScope scope)
{
    return addConstraint(std::move(predicate), int(scope));
}

const AbstractEntityModel::Constraint* AbstractEntityModel::addConstraint(ConstraintPredicate predicate, int scope)
{
    // Held by pointer so that the returned address stays good while the list grows or shrinks;
    // removeConstraint finds the constraint by it. Rows already stored are not checked again here.
    constraints.push_back(std::make_unique<Constraint>(Constraint{std::move(predicate), scope}));
    return constraints.back().get();
}

void AbstractEntityModel::removeConstraint(const Constraint* constraint)
{
    constraints.erase(std::remove_if(constraints.begin(), constraints.end(),
                                     [constraint](const auto& held) { return held.get() == constraint; }),
                      constraints.end());
}

void AbstractEntityModel::clearConstraints()
{
    constraints.clear();
}

// Passes if no constraint for this scope refuses the row, so without constraints everything
// passes. Scopes are bits: a constraint added with both OnAdd and OnUpdate is asked on either
// occasion. Asking stops at the first refusal, and a predicate can alter the row that later
// predicates and the caller see.
bool AbstractEntityModel::passesConstraints(InnerStructure& row, ConstraintScope scope) const
{
    return std::all_of(constraints.begin(), constraints.end(), [&row, scope](const auto& constraint) {
        return !(constraint->scope & scope) || constraint->predicate(row);
    });
}

AbstractEntityModel::ConstraintPredicate AbstractEntityModel::typeConstraint(QList<int> types, bool includePseudo)
{
    // With this, an empty list lets pseudo entities through and nothing else; without
    // includePseudo an empty list refuses every row.
    if (includePseudo)
        types << PseudoEntity::typeId;
    return [types](InnerStructure& row) { return types.contains(row.type); };
}

AbstractEntityModel::ConstraintPredicate AbstractEntityModel::excludeTypeConstraint(const QList<int>& types)
{
    return [types](InnerStructure& row) { return !types.contains(row.type); };
}

namespace {

// A predicate over the entities of T; rows of other types pass.
template <typename T>
AbstractEntityModel::ConstraintPredicate onType(std::function<bool(const T&)> accepts)
{
    return [accepts = std::move(accepts)](AbstractEntityModel::InnerStructure& row) {
        if (row.type != int(T::type))
            return true;
        const auto* entity = dynamic_cast<const T*>(row.entity.get());
        // A row whose entity is missing or is not a T passes as well, so accepts is called with a
        // real T.
        return !entity || accepts(*entity);
    };
}

} // namespace

AbstractEntityModel::ConstraintPredicate AbstractEntityModel::getUserNotGuestConstraint()
{
    return onType<db::User>([](const db::User& user) { return !user.getIsGuest(); });
}

AbstractEntityModel::ConstraintPredicate AbstractEntityModel::getUserWithoutGroupConstraint()
{
    return onType<db::User>([](const db::User& user) { return !user.getAccessGroup(); });
}

AbstractEntityModel::ConstraintPredicate AbstractEntityModel::getBuiltinDoorProfileConstraint()
{
    // Built-in profiles are the ones refused.
    return onType<db::DoorProfile>([](const db::DoorProfile& profile) { return !profile.getIsBuiltIn(); });
}

AbstractEntityModel::ConstraintPredicate AbstractEntityModel::getValidReaderConstraint()
{
    // Kind 0 is refused, every other kind passes.
    return onType<db::Reader>([](const db::Reader& reader) { return int(reader.getKind()) != 0; });
}

AbstractEntityModel::ConstraintPredicate AbstractEntityModel::getNonExtiReadersConstraint()
{
    // Role -1 is refused; other roles, 0 included, pass.
    return onType<db::Reader>([](const db::Reader& reader) { return int(reader.getRole()) != -1; });
}

void AbstractEntityModel::beginMassChange()
{
    // The depth set here is 1, not a count: a begin inside a mass change is ignored and the first
    // end closes it. Without this return, a second begin would overwrite signalingBeforeMassChange
    // with false and signaling would stay off afterwards.
    if (isInMassChange())
        return;
    signalingBeforeMassChange = signalingEnabled;
    massChangeDepth = 1;
    setSignalingEnabled(false);
}

void AbstractEntityModel::endMassChange()
{
    if (!isInMassChange())
        return;
    massChangeDepth = 0;
    // Goes back to the state before the mass change, so a model that was silent then stays silent.
    // The sort that follows does not ask for SortAfterAdd.
    setSignalingEnabled(signalingBeforeMassChange);
    sortInnerStructure();
}

void AbstractEntityModel::setSignalingEnabled(bool enabled)
{
    // Acting on changes only makes signalingSuspended and signalingResumed take turns. The flag is
    // set before either is called, so they find the new state.
    if (enabled == signalingEnabled)
        return;
    signalingEnabled = enabled;
    if (enabled)
        signalingResumed();
    else
        signalingSuspended();
}

void AbstractEntityModel::setEntityUpdateDependencies(DependencyFunction dependencies)
{
    entityUpdateDependencies = std::move(dependencies);
}

// Walks the dependencies depth first. The set also marks what was visited, which ends cycles: if A
// and B depend on each other, a start from A adds B, and B then finds A already there. Needs a
// callable entityUpdateDependencies, which refreshEntity checks first.
void AbstractEntityModel::collectDependentEntities(QSet<EntityPtr>& collected, const EntityPtr& entity) const
{
    for (const auto& dependent : entityUpdateDependencies(entity)) {
        if (collected.contains(dependent))
            continue;
        collected.insert(dependent);
        collectDependentEntities(collected, dependent);
    }
}

void AbstractEntityModel::refreshEntity(const InnerStructure& row)
{
    QSet<EntityPtr> toRefresh{row.entity};
    if (entityUpdateDependencies)
        collectDependentEntities(toRefresh, row.entity);
    // Each entity on its own: one the model does not hold, or one a
    // constraint drops, must not keep the others stale.
    for (const auto& entity : qAsConst(toRefresh)) {
        const int type = int(entity->getType());
        const int id = entity->getId();
        // An entity the model does not hold is skipped, so a change adds no row, even one that the
        // constraints would accept by now.
        if (!findEntity(type, id).isValid())
            continue;
        InnerStructure current{type, entity};
        // A held row that the constraints now refuse leaves the model, such as a user who became a
        // guest where getUserNotGuestConstraint applies on update.
        if (!passesConstraints(current, OnUpdate))
            removeEntity(type, id);
        else
            updateEntity(type, id);
    }
}

void AbstractEntityModel::removeOneEntity(int type, int id)
{
    removeEntity(type, id);
}

AbstractEntityModel::iterator AbstractEntityModel::begin()
{
    // The walk covers top-level rows; children in a tree model are not visited.
    return iterator(this, 0);
}

AbstractEntityModel::iterator AbstractEntityModel::end()
{
    // Takes the row count of this moment, so adding or removing rows inside a loop leaves its end
    // out of date.
    return iterator(this, rowCount(QModelIndex()));
}

} // namespace sarvik::client

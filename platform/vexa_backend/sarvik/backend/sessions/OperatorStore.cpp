#include "sarvik/backend/sessions/OperatorStore.h"

#include "sarvik/common/AccessDeniedException.h"

#include "sarvik/backend/BackendLogging.h"
#include "sarvik/backend/store/PasswordHasher.h"
#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/backend/store/sql/SchemaManager.h"
#include "sarvik/backend/store/sql/SqlRunner.h"
#include "sarvik/backend/store/sql/Transaction.h"
#include "sarvik/common/AuthorizationHelper.h"
#include "sarvik/common/DataSet.h"
#include "sarvik/common/RegexValidation.h"
#include "sarvik/db/AdminGroup.h"
#include "sarvik/db/AdminGroupRelation.h"
#include "sarvik/db/AdminPreferences.h"
#include "sarvik/db/Administrator.h"

#include <QDebug>

namespace sarvik::backend {

using common::EntityQueryMethod;
using common::Predicate;
using common::RelationQueryMethod;

const QString OperatorStore::AdministratorsGroup = QStringLiteral("[Administrators]");

bool OperatorStore::isAcceptableLoginName(const QString& userName)
{
    return common::RegexValidation::exactMatch(common::RegexValidation::REGEX_ALPHANUMCHAR_3_20, userName.simplified());
}

OperatorStore::OperatorStore(std::shared_ptr<StoreEntityService> store) : _store(std::move(store)) {}

std::shared_ptr<db::Administrator> OperatorStore::findByName(const QString& userName) const
{
    if (userName.isEmpty())
        return nullptr;
    const Predicate named(Predicate::Equal, db::Administrator::Username, userName);
    return std::dynamic_pointer_cast<db::Administrator>(
        _store->getOne(db::EntityType::Administrator, named, EntityQueryMethod::Current));
}

std::shared_ptr<db::Administrator>
OperatorStore::requireLive(const common::AuthorizationChecker::SessionLookup& sessions,
                           const common::CallerContext& context) const
{
    const auto name = sessions ? sessions(context) : std::nullopt;
    const auto admin = name ? findByName(*name) : nullptr;
    if (!admin)
        throw common::AccessDeniedException(common::AccessDeniedException::AuthenticationRequired);
    return admin;
}

std::shared_ptr<db::Administrator> OperatorStore::findById(int adminId) const
{
    return std::dynamic_pointer_cast<db::Administrator>(
        _store->getById(db::EntityType::Administrator, adminId, EntityQueryMethod::Current));
}

std::optional<QString> OperatorStore::activeName(int adminId) const
{
    const Predicate active = Predicate(Predicate::Equal, db::Entity::Id, adminId)
        && Predicate(Predicate::Equal, db::Administrator::IsActive, true);
    const auto rows = _store->getFieldValues(db::EntityType::Administrator, active, EntityQueryMethod::Current,
                                             {db::Administrator::Username});
    if (rows.isEmpty())
        return std::nullopt;
    return rows.first().first().toString();
}

void OperatorStore::save(const std::shared_ptr<db::Administrator>& admin)
{
    _store->update(db::EntityType::Administrator, admin);
}

int OperatorStore::activeOperatorCount() const
{
    return _store->getCount(db::EntityType::Administrator,
                            Predicate(Predicate::Equal, db::Administrator::IsActive, true), EntityQueryMethod::Current);
}

bool OperatorStore::awaitsFirstOperator() const
{
    return _store->isBootstrapPending() && activeOperatorCount() == 0;
}

std::shared_ptr<db::Administrator> OperatorStore::createFirstOperator(const QString& userName, const QString& password)
{
    if (!_store->isBootstrapPending())
        return nullptr;
    Transaction transaction(_store->transactions());
    if (!claimBootstrap())
        return nullptr;
    const int active = activeOperatorCount();
    const auto group = _store->getOne(db::EntityType::AdminGroup,
                                      Predicate(Predicate::Equal, db::AdminGroup::Name, AdministratorsGroup),
                                      EntityQueryMethod::Current);
    if (active > 0 || !group) {
        if (!group)
            qCWarning(lcVexaBackend) << "The built-in operator group is missing; no first operator is created.";
        return nullptr; // the rollback keeps the flag
    }
    auto admin = std::static_pointer_cast<db::Administrator>(_store->create(db::EntityType::Administrator));
    admin->setUsername(userName);
    admin->setIsActive(true);
    admin->setPasswordHash(PasswordHasher::hash(password));
    auto set = std::make_shared<common::DataSet>();
    set->addEntities({admin}, common::DataSet::createdTag + db::Administrator::typeName);
    set->addRelations(
        {common::RelationWithKeys(std::make_shared<db::AdminGroupRelation>(), admin->getId(), group->getId())},
        common::DataSet::createdTag);
    _store->persistDataSet(set);
    transaction.commit();
    qCInfo(lcVexaBackend).noquote() << "The first operator" << userName << "was created.";
    return admin;
}

// Taking the flag in the same statement that tests it lets exactly one of
// several clients starting on a fresh database create the first operator.
bool OperatorStore::claimBootstrap()
{
    QSqlQuery query = SqlRunner::run(
        _store->connections().database(),
        QStringLiteral("UPDATE %1 SET bootstrap = 0 WHERE id = 1 AND bootstrap <> 0").arg(SchemaManager::MetaTable));
    return query.numRowsAffected() == 1;
}

common::PrivilegeSet OperatorStore::privilegesOf(const db::Administrator& admin) const
{
    const auto found = common::AuthorizationHelper::readOperator(*_store, admin.getUsername());
    return found ? found->privileges : common::PrivilegeSet();
}

QString OperatorStore::groupNameOf(const std::shared_ptr<db::Administrator>& admin) const
{
    const auto groups = _store->getAllRelation(db::HandleType::AdminGroupRelation_AdminGroupsHandle, admin,
                                               RelationQueryMethod::Current, EntityQueryMethod::Current);
    const auto group = groups.isEmpty() ? nullptr : std::dynamic_pointer_cast<db::AdminGroup>(groups.first().first);
    return group ? group->getName() : QString();
}

QString OperatorStore::languageOf(const std::shared_ptr<db::Administrator>& admin) const
{
    const auto found = _store->getAllRelation(db::HandleType::AdminPreferencesAdminRelation_AdminPreferencesHandle,
                                              admin, RelationQueryMethod::Current, EntityQueryMethod::Current);
    const auto preferences =
        found.isEmpty() ? nullptr : std::dynamic_pointer_cast<db::AdminPreferences>(found.first().first);
    return preferences ? preferences->getLanguage() : QString();
}

bool OperatorStore::isEmailTakenByOther(const QString& email, int adminId) const
{
    const QString wanted = email.trimmed().toCaseFolded();
    if (wanted.isEmpty())
        return false;
    for (const auto& entity : _store->getAll(db::EntityType::Administrator, EntityQueryMethod::Current)) {
        const auto admin = std::static_pointer_cast<db::Administrator>(entity);
        if (admin->getId() != adminId && admin->getEmail().trimmed().toCaseFolded() == wanted)
            return true;
    }
    return false;
}

} // namespace sarvik::backend

/*
 * Decides whether a caller may read or remove a stored file by first finding which kinds of record
 * name it. Both getFile and removeFile ask referencesTo, fall back to the storeFile rule when it
 * finds nothing, and otherwise need the rule of each kind found to pass.
 */
#include "sarvik/backend/users/StoredFileAuthorizator.h"

#include "sarvik/common/AuthorizationRule.h"
#include "sarvik/common/IEntityService.h"
#include "sarvik/db/Map.h"
#include "sarvik/db/User.h"

namespace sarvik::backend {

using common::AuthorizationRule;
using db::AdminPrivilegeAccessLevel;

namespace {

AuthorizationRule page(const char* key, AdminPrivilegeAccessLevel level)
{
    return AuthorizationRule::privilege(common::Privilege::fromKey(QLatin1String(key)), level);
}

} // namespace

StoredFileAuthorizator::StoredFileAuthorizator(std::shared_ptr<const common::AuthorizationChecker> checker,
                                               std::shared_ptr<common::IEntityService> entityService)
    : DefaultUploadFileServiceAuthorizator(std::move(checker)), _entityService(std::move(entityService))
{
}

bool StoredFileAuthorizator::getFile(const common::CallerContext& caller, QUuid fileId)
{
    // Each half of the final test passes by itself when its kind of reference is absent. A file
    // named by both a user and a map needs both rules, so one refusal is enough to refuse.
    const References found = referencesTo(fileId);
    if (!found.photo && !found.map)
        return storeFile(caller, QByteArray());
    // The photo rule is the same for every user.
    return (!found.photo || getUserImage(caller, 0))
        && (!found.map || allow(caller, page("IDoorsAndMapsPage", AdminPrivilegeAccessLevel::ReadAccess)));
}

bool StoredFileAuthorizator::removeFile(const common::CallerContext& caller, QUuid fileId)
{
    const References found = referencesTo(fileId);
    if (!found.photo && !found.map)
        return storeFile(caller, QByteArray());
    return (!found.photo || allow(caller, page("IUsersAndDepartmentsPage", AdminPrivilegeAccessLevel::FullAccess)))
        && (!found.map || allow(caller, page("IDoorsAndMapsPage", AdminPrivilegeAccessLevel::FullAccess)));
}

// Records name a file by the text of its id, with or without braces, which
// QUuid reads in either case.
StoredFileAuthorizator::References StoredFileAuthorizator::referencesTo(const QUuid& fileId) const
{
    // A null id counts as unreferenced without a query, which leaves it to the storeFile rule.
    if (fileId.isNull())
        return {};
    // Ends up with four spellings: toString writes lower-case hex digits, with braces and without,
    // and each is added again in upper case.
    QVariantList texts;
    for (const QString& text : {fileId.toString(QUuid::WithBraces), fileId.toString(QUuid::WithoutBraces)})
        texts << text << text.toUpper();
    const auto referenced = [&](db::EntityType type, const common::Field& field) {
        return _entityService->getCount(type, common::Predicate(common::Predicate::InList, field, texts),
                                        common::EntityQueryMethod::All)
            > 0;
    };
    return {referenced(db::EntityType::User, db::User::PhotoUrl), referenced(db::EntityType::Map, db::Map::ImageUrl)};
}

} // namespace sarvik::backend

#pragma once

#include "sarvik/common/AuthorizationChecker.h"
#include "sarvik/common/dto/PrivilegeSet.h"

#include <QString>

#include <memory>
#include <optional>

namespace sarvik::db {
class Administrator;
}

namespace sarvik::backend {

class StoreEntityService;

// The operator records that authentication reads and writes. Records come
// attached to the store; nothing here is served as it is.
class OperatorStore
{
public:
    // The built-in group of the first operator, stored untranslated.
    static const QString AdministratorsGroup;

    // Whether the operator editor takes the name as a login name: its rule
    // for the field, matched as it matches it. An operator of another name
    // could never be saved there.
    static bool isAcceptableLoginName(const QString& userName);

    explicit OperatorStore(std::shared_ptr<StoreEntityService> store);

    // Null for an unknown name; names match exactly.
    std::shared_ptr<db::Administrator> findByName(const QString& userName) const;
    std::shared_ptr<db::Administrator> findById(int adminId) const;
    // The record of the operator of the context's live session; throws
    // AccessDeniedException (authentication required) when there is none.
    std::shared_ptr<db::Administrator> requireLive(const common::AuthorizationChecker::SessionLookup& sessions,
                                                   const common::CallerContext& context) const;
    // The name of the operator while it is active, read from the database.
    std::optional<QString> activeName(int adminId) const;
    // Writes the changed fields.
    void save(const std::shared_ptr<db::Administrator>& admin);

    // Whether the database is fresh: bootstrap flag set, no active operator.
    bool awaitsFirstOperator() const;
    // On a fresh database (bootstrap flag set, no active operator) creates
    // the active operator in the administrators' group and clears the flag,
    // in one transaction; null, with nothing changed, otherwise.
    std::shared_ptr<db::Administrator> createFirstOperator(const QString& userName, const QString& password);

    common::PrivilegeSet privilegesOf(const db::Administrator& admin) const;
    QString groupNameOf(const std::shared_ptr<db::Administrator>& admin) const;
    // The operator's interface language as stored in its preferences.
    QString languageOf(const std::shared_ptr<db::Administrator>& admin) const;
    // Whether another operator uses the address (case does not matter).
    bool isEmailTakenByOther(const QString& email, int adminId) const;

private:
    bool claimBootstrap();
    int activeOperatorCount() const;

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend

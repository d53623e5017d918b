#pragma once

#include "vexa_common_export.h"

#include "sarvik/common/Privilege.h"
#include "sarvik/common/dto/PrivilegeSet.h"
#include "sarvik/db/AdminPrivilegeAccessLevel.h"

#include <QList>

namespace sarvik::common {

// The rule of one service method: open, any logged-in operator, a privilege
// at a level (page or special), or any of several rules.
class VEXA_COMMON_EXPORT AuthorizationRule
{
public:
    enum class Kind { None, Session, Privilege, AnyOf };

    static AuthorizationRule none();
    static AuthorizationRule session();
    static AuthorizationRule privilege(const Privilege& privilege, db::AdminPrivilegeAccessLevel level);
    static AuthorizationRule anyOf(const QList<AuthorizationRule>& rules);

    Kind getKind() const { return _kind; }
    // Whether only a logged-in operator can pass.
    bool needsSession() const;
    // Whether the operator's privileges have to be looked up.
    bool needsPrivileges() const;
    // Whether an operator with these privileges (and a session) passes.
    bool isGrantedBy(const PrivilegeSet& privileges) const;

private:
    explicit AuthorizationRule(Kind kind);

    Kind _kind;
    Privilege _privilege;
    db::AdminPrivilegeAccessLevel _level = db::AdminPrivilegeAccessLevel::NoAccess;
    QList<AuthorizationRule> _rules;
};

} // namespace sarvik::common

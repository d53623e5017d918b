/*
 * Supplies a three-way comparison for entity rows: negative puts the first row ahead, positive the
 * second, and 0 expresses no preference. The returned lambda works out the row types by dynamic
 * casts and leaves the comparison within one type to the two helpers.
 */
#include "selectors/UserSelectorOrder.h"

#include "sarvik/db/Department.h"
#include "sarvik/db/User.h"

namespace sarvik::client {

namespace {

int compareDepartments(const db::Department& a, const db::Department& b)
{
    return a.getName().localeAwareCompare(b.getName());
}

int compareUsers(const db::User& a, const db::User& b)
{
    const bool aCurrent = !a.isHistoricEnded();
    const bool bCurrent = !b.isHistoricEnded();
    // Status outranks the name: a current "Zoe" against an ended "Adam" gives -1, so Zoe comes
    // first without the names being compared.
    if (aCurrent != bCurrent)
        return aCurrent ? -1 : 1;
    return a.getDisplayName().localeAwareCompare(b.getDisplayName());
}

} // namespace

core::EntityModelItem::Orderer UserSelectorOrder::userSelectorCustomOrderer()
{
    return [](core::EntityModelItem* a, core::EntityModelItem* b) {
        if (!a || !b || !a->isEntity() || !b->isEntity())
            return 0;
        const auto aDepartment = std::dynamic_pointer_cast<db::Department>(a->entity());
        const auto bDepartment = std::dynamic_pointer_cast<db::Department>(b->entity());
        if (aDepartment || bDepartment) {
            if (aDepartment && bDepartment)
                return compareDepartments(*aDepartment, *bDepartment);
            // Exactly one side is a department here; swapping the arguments flips the sign, which
            // keeps the order consistent.
            return aDepartment ? -1 : 1;
        }
        const auto aUser = std::dynamic_pointer_cast<db::User>(a->entity());
        const auto bUser = std::dynamic_pointer_cast<db::User>(b->entity());
        // Rows of other types are outside the rule.
        return aUser && bUser ? compareUsers(*aUser, *bUser) : 0;
    };
}

} // namespace sarvik::client

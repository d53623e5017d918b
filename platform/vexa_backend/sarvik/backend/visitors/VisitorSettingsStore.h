#pragma once

#include <QList>
#include <QMap>
#include <QPair>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The guest settings: guest types with their ticket rules, and the visitor
// companies. A guest type or company that a current visitor still has is
// not removed: the removal throws APIException(InvalidData) naming it and
// stores nothing.
class VisitorSettingsStore
{
public:
    explicit VisitorSettingsStore(std::shared_ptr<StoreEntityService> store);

    // Every guest type with its ticket rules and their links.
    std::shared_ptr<common::DataSet> readGuestTypes() const;
    // The same; an id no guest type has fails with ResourceNotAvailable.
    std::shared_ptr<common::DataSet> readGuestType(std::optional<int> guestTypeId) const;
    // Guest types and ticket rules created, changed or removed, with their links.
    void saveGuestTypes(const std::shared_ptr<common::DataSet>& changes) const;
    // The guest types with their ticket rules.
    void removeGuestTypes(const QList<int>& guestTypeIds) const;

    // Every visitor company, with the number of current visitors of each.
    QPair<std::shared_ptr<common::DataSet>, QMap<int, int>> readCompanies() const;
    // Companies created, changed or removed.
    void saveCompanies(const std::shared_ptr<common::DataSet>& changes) const;

private:
    // Refuses the removal of a guest type or company a current visitor has.
    void requireUnused(const QList<int>& guestTypeIds, const QList<int>& companyIds) const;
    void removeTicketRulesOf(const QList<int>& guestTypeIds, common::DataSet& changes) const;

    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend

#pragma once

#include <QString>

#include <memory>
#include <optional>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The operators list and the operator editor over the store. A save is
// written, judged against the state before it and kept only when every
// protection rule holds; a refusal is an InvalidOperation with the reason,
// and nothing is stored. Password hashes never leave: the editor sends the
// client's pre-hash, stored salted.
class OperatorAdministration
{
public:
    explicit OperatorAdministration(std::shared_ptr<StoreEntityService> store);

    // Every operator with its group link, every group with its privilege
    // records and their links.
    std::shared_ptr<common::DataSet> read() const;
    // The same; an operator id the store does not hold is refused.
    std::shared_ptr<common::DataSet> readForEditor(std::optional<int> operatorId) const;
    // Operators created, changed, (de)activated or deleted, and their group
    // links, saved by the named operator.
    void save(const QString& saverName, const std::shared_ptr<common::DataSet>& changes);

private:
    std::shared_ptr<StoreEntityService> _store;
};

} // namespace sarvik::backend

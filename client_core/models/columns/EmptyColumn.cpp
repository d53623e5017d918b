/*
 * Answers every data request with an invalid QVariant, whatever the entity or role, and refuses
 * sorting; only the header reaches the base class.
 */
#include "models/columns/EmptyColumn.h"

namespace sarvik::client::core {

EmptyColumn::EmptyColumn(const QString& header, QObject* parent) : EntityModelColumn(header, parent) {}

EmptyColumn::~EmptyColumn() = default;

QVariant EmptyColumn::data(std::shared_ptr<db::Entity> /*entity*/, int /*role*/)
{
    return {};
}

bool EmptyColumn::isSortable() const
{
    return false;
}

} // namespace sarvik::client::core

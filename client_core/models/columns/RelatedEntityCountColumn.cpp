#include "models/columns/RelatedEntityCountColumn.h"

namespace sarvik::client::core {

RelatedEntityCountColumn::RelatedEntityCountColumn(const QString& header, CountFunction count, QObject* parent)
    : EntityModelColumn(header, parent), count(std::move(count))
{
    Q_ASSERT(this->count);
}

RelatedEntityCountColumn::~RelatedEntityCountColumn() = default;

QVariant RelatedEntityCountColumn::data(std::shared_ptr<db::Entity> entity, int role)
{
    if (role != Qt::DisplayRole)
        return {};
    return count(std::move(entity));
}

} // namespace sarvik::client::core

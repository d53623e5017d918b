#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include <functional>
#include <memory>

namespace sarvik::client::core {

// A number computed from the row's entity by the page's function.
class PORVANE_CLIENT_CORE_EXPORT RelatedEntityCountColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    using CountFunction = std::function<int(std::shared_ptr<db::Entity>)>;

    RelatedEntityCountColumn(const QString& header, CountFunction count, QObject* parent = nullptr);
    ~RelatedEntityCountColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;

private:
    CountFunction count;
};

} // namespace sarvik::client::core

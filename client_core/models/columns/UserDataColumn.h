#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The free text a page stored on the row's entity (a tool dialog's per-device result).
class PORVANE_CLIENT_CORE_EXPORT UserDataColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit UserDataColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core

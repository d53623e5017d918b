#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// For the department rows of one user's department history: the date from
// which that user belongs to each department.
class PORVANE_CLIENT_CORE_EXPORT HistoricDepartmentColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit HistoricDepartmentColumn(const QString& header, QObject* parent = nullptr);
    ~HistoricDepartmentColumn() override;

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;

    // -1: no user. Takes effect at the next data call; the model is not told.
    void setUserId(int userId);

private:
    int userId = -1;
};

} // namespace sarvik::client::core

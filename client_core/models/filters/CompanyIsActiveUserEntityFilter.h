#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

class QComboBox;

namespace sarvik::client::core {

// A visitor company passes when all its users are active (or all inactive), as the combo box of
// UserIsActiveEntityFilter asks.
class PORVANE_CLIENT_CORE_EXPORT CompanyIsActiveUserEntityFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    CompanyIsActiveUserEntityFilter(QComboBox* comboBox, QObject* parent = nullptr);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QComboBox* comboBox;
};

} // namespace sarvik::client::core

#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

class QComboBox;

namespace sarvik::client::core {

// A guest type passes when all its guests are active (or all inactive), as the combo box of UserIsActiveEntityFilter
// asks.
class PORVANE_CLIENT_CORE_EXPORT GuestTypeIsActiveUserEntityFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    GuestTypeIsActiveUserEntityFilter(QComboBox* comboBox, QObject* parent = nullptr);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QComboBox* comboBox;
};

} // namespace sarvik::client::core

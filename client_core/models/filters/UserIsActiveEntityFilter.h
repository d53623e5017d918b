#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <optional>

class QComboBox;

namespace sarvik::client::core {

// Active or inactive users, as chosen in a combo box; other rows pass.
class PORVANE_CLIENT_CORE_EXPORT UserIsActiveEntityFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    UserIsActiveEntityFilter(QComboBox* comboBox, QObject* parent = nullptr);

    // Appends "Not filtered" (0), "Active only" (1) and "Inactive only" (2).
    static void initComboBox(QComboBox* comboBox);
    // 1 gives true, 2 false, anything else (or no box) nothing.
    static std::optional<bool> getIsActiveFilter(QComboBox* comboBox);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QComboBox* comboBox;
};

} // namespace sarvik::client::core

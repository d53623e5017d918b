#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

#include <optional>

class QComboBox;

namespace sarvik::client::core {

// Anonymous or identified users, as chosen in a combo box; other rows pass.
class PORVANE_CLIENT_CORE_EXPORT UserIsAnonymousEntityFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    UserIsAnonymousEntityFilter(QComboBox* comboBox, QObject* parent = nullptr);

    // Appends "Not filtered" (0), "Anonymous only" (1) and "Identified only" (2).
    static void initComboBox(QComboBox* comboBox);
    static std::optional<bool> getIsAnonymousFilter(QComboBox* comboBox);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QComboBox* comboBox;
};

} // namespace sarvik::client::core

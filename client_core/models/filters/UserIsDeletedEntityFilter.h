#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelFilter.h"

class QCheckBox;

namespace sarvik::client::core {

// Hides deleted users unless the check box is checked.
class PORVANE_CLIENT_CORE_EXPORT UserIsDeletedEntityFilter : public EntityModelFilter
{
    Q_OBJECT

public:
    explicit UserIsDeletedEntityFilter(QCheckBox* checkBox, QObject* parent = nullptr);

    // A box takes effect at once and on every change of its state; an
    // earlier box stays connected.
    void setCheckBox(QCheckBox* checkBox);

    bool filterAcceptsEntity(const std::shared_ptr<db::Entity>& entity) override;
    bool isFilterEmpty() override;

private:
    QCheckBox* checkBox = nullptr;
};

} // namespace sarvik::client::core

#pragma once

#include "models/EntityModelColumn.h"

namespace sarvik::client::core {

// The serial number of a door controller or a worktime terminal in a mixed device list.
class PORVANE_CLIENT_CORE_EXPORT DeviceSerialColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    explicit DeviceSerialColumn(const QString& header, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;
};

} // namespace sarvik::client::core

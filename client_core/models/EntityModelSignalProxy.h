#pragma once

#include "porvane_client_core_export.h"

#include <QModelIndex>
#include <QObject>

namespace sarvik::client {

// The signals of an entity list mix-in, which is no QObject itself.
class PORVANE_CLIENT_CORE_EXPORT EntityModelSignalProxy : public QObject
{
    Q_OBJECT

public:
    EntityModelSignalProxy();
    ~EntityModelSignalProxy() override;

signals:
    void entityAdded(const QModelIndex& index);
};

} // namespace sarvik::client

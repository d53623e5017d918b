#pragma once

#include "porvane_client_core_export.h"

#include <QAbstractTableModel>

namespace sarvik::client::core {

// The common base of the projection table models, so that every one of them
// offers the same lazy-loading signal as EntityModel.
class PORVANE_CLIENT_CORE_EXPORT ProjectionModelBase : public QAbstractTableModel
{
    Q_OBJECT

public:
    explicit ProjectionModelBase(QObject* parent = nullptr);

Q_SIGNALS:
    // Derived models emit it from data() for the display role, before the
    // value is computed.
    void rowAccessed(QModelIndex parent, int row) const;
};

} // namespace sarvik::client::core

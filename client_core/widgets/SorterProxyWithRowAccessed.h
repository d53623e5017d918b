#pragma once

#include "porvane_client_core_export.h"

#include <QSortFilterProxyModel>

namespace sarvik::client::core {

// A sorting proxy that says which row's display text is read, so that
// owners can load rows lazily as they come into view.
class PORVANE_CLIENT_CORE_EXPORT SorterProxyWithRowAccessed : public QSortFilterProxyModel
{
    Q_OBJECT

public:
    explicit SorterProxyWithRowAccessed(QObject* parent = nullptr);
    ~SorterProxyWithRowAccessed() override;

    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

Q_SIGNALS:
    void rowAccessed(QModelIndex parent, int row) const;
};

} // namespace sarvik::client::core

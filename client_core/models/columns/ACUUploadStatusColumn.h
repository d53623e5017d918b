#pragma once

#include "porvane_client_core_export.h"

#include "models/EntityModelColumn.h"

#include <QList>
#include <QMap>
#include <QStringList>

namespace sarvik::db {
class ACU;
}

namespace sarvik::client::core {

// The latest upload status of each controller, and its warnings through the
// warning text role. The setters do not notify the model: the caller
// refreshes the controller's row.
class PORVANE_CLIENT_CORE_EXPORT ACUUploadStatusColumn : public EntityModelColumn
{
    Q_OBJECT

public:
    // Every listed controller starts at "Starting upload...".
    explicit ACUUploadStatusColumn(const QList<std::shared_ptr<db::ACU>>& controllers, QObject* parent = nullptr);

    QVariant data(std::shared_ptr<db::Entity> entity, int role) override;

    void setStatusMessage(int controllerId, const QString& message);
    void setWarnings(int controllerId, const QStringList& warnings);

private:
    QMap<int, QString> statusMessages;
    QMap<int, QStringList> warnings;
};

} // namespace sarvik::client::core

/*
 * A table model over the change log of one upload, whose rows pair a log entry with texts ready
 * for display. The entity service and the transaction are constructor parameters with no matching
 * member, while the settings cache and the auth context are kept, so whatever needs the service
 * has to be worked out during construction. Views then read the rows through the overridden model
 * methods.
 */
#pragma once

#include "porvane_client_core_export.h"

#include <QAbstractTableModel>
#include <QList>

#include <memory>

namespace sarvik::common {
class IEntityService;
}

namespace sarvik::db {
class UploadTransaction;
class UploadTransactionChangeLog;
} // namespace sarvik::db

namespace sarvik::client {

namespace core {
class IAuthContext;
class ISettingsCache;
} // namespace core

// The change-log entries of one upload transaction: which entity changed,
// which parameter, what was done and whether its upload succeeded. Built
// once; read-only afterwards.
class PORVANE_CLIENT_CORE_EXPORT UploadTransactionModel : public QAbstractTableModel
{
    Q_OBJECT

public:
    struct Row
    {
        // Shared ownership keeps the entry alive as long as the row, whatever becomes of the
        // transaction.
        std::shared_ptr<db::UploadTransactionChangeLog> changeLog;
        QString entityTypeText;
        QString parameterText;
        QString identifierText;
        QString actionText;
        bool successful = false;
    };

    UploadTransactionModel(std::shared_ptr<common::IEntityService> entityService,
                           std::shared_ptr<db::UploadTransaction> transaction,
                           std::shared_ptr<core::ISettingsCache> settingsCache,
                           std::shared_ptr<core::IAuthContext> authContext, QObject* parent = nullptr);
    ~UploadTransactionModel() override;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;

private:
    QString cellText(const Row& row, int column) const;
    // Takes the service as an argument because the model stores no pointer to it; a call from
    // data() would have none to pass.
    QString identifierOf(common::IEntityService& service, const db::UploadTransactionChangeLog& entry) const;

    QList<Row> rows;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<core::IAuthContext> authContext;
};

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include "models/TableModelBase.h"

#include "sarvik/db/CardQuery.h"

#include <QList>

#include <memory>

namespace sarvik::client {

namespace core {
class IAdminPreferenceCache;
class IAuthContext;
class ISettingsCache;
} // namespace core

// The cards the card list page loaded, in eight fixed columns, with the row
// tests the page enables its actions by.
class PORVANE_CLIENT_CORE_EXPORT CardListTableModel : public TableModelBase
{
    Q_OBJECT

public:
    using Row = db::CardQuery::getProjectionForCardListRow;

    CardListTableModel(std::shared_ptr<core::ISettingsCache> settingsCache,
                       std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache,
                       std::shared_ptr<core::IAuthContext> authContext, QObject* parent = nullptr);
    ~CardListTableModel() override;

    using TableModelBase::setData;
    void setData(const QList<Row>& rows);

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

    int indexToId(const QModelIndex& index) const;
    bool isActive(const QModelIndex& index) const;
    bool isLost(const QModelIndex& index) const;
    bool isUnused(const QModelIndex& index) const;
    bool isGuest(const QModelIndex& index) const;
    bool isTemporary(const QModelIndex& index) const;
    bool isEmergency(const QModelIndex& index) const;
    // Clearing a state never clears the other one: an inactive card stays
    // lost, a found card stays active.
    void setActive(const QModelIndex& index, bool active);
    void setLost(const QModelIndex& index, bool lost);

private:
    const Row* rowOf(const QModelIndex& index) const;
    int status(const QModelIndex& index) const;
    int function(const QModelIndex& index) const;
    void setStatus(const QModelIndex& index, int state);
    QVariant displayText(const Row& row, int column) const;

    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache;
    std::shared_ptr<core::IAuthContext> authContext;
    QList<Row> rows;
};

} // namespace sarvik::client

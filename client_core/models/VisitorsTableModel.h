#pragma once

#include "porvane_client_core_export.h"

#include "models/TableModelBase.h"

#include "sarvik/db/UserQuery.h"

#include <QList>
#include <QPair>

#include <memory>

namespace sarvik::client {

class EntityManager;

namespace core {
class IAdminPreferenceCache;
class IAuthContext;
class ISettingsCache;
} // namespace core

// One page of visitors as the visitors tab loaded it. The tab chooses the
// columns (a header text and an accessor of the row each); a few column
// positions are formatted here: name, guest type, validity, active flag and
// card number.
class PORVANE_CLIENT_CORE_EXPORT VisitorsTableModel : public TableModelBase
{
    Q_OBJECT

public:
    using Row = db::UserQuery::getProjectionForVisitorsRow;
    using Accessor = QVariant (Row::*)() const;
    using Column = QPair<QString, Accessor>;

    static constexpr int IsActiveRole = Qt::UserRole + 257;
    static constexpr int IsAnonymusRole = Qt::UserRole + 258;

    VisitorsTableModel(std::shared_ptr<EntityManager> entityManager,
                       std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache,
                       std::shared_ptr<core::ISettingsCache> settingsCache,
                       std::shared_ptr<core::IAuthContext> authContext, QObject* parent = nullptr);
    ~VisitorsTableModel() override;

    void setColumns(const QList<Column>& columns);
    QList<Column> getColumns() const;
    void setProjectionData(QList<Row> rows);
    void setTotalCount(int count);
    int getTotalCount() const;
    int getVisitorId(const QModelIndex& index) const;

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

protected:
    QStringList getHeaders() const;
    bool isIndexValid(const QModelIndex& index) const;
    QVariant getDisplayRole(const QModelIndex& index) const;

private:
    QString guestTypeText(const Row& row) const;

    std::shared_ptr<core::IAdminPreferenceCache> adminPreferenceCache;
    std::shared_ptr<core::ISettingsCache> settingsCache;
    std::shared_ptr<core::IAuthContext> authContext;
    std::shared_ptr<EntityManager> entityManager;
    QList<Row> rows;
    QList<Column> columns;
    int totalCount = 0;
};

} // namespace sarvik::client

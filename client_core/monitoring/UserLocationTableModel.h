#pragma once

#include "porvane_client_core_export.h"

#include "models/TableModelBase.h"

#include "sarvik/db/UserQuery.h"

#include <QList>
#include <QMutex>

#include <functional>
#include <memory>

namespace sarvik::db {
class ObservationProfile;
class User;
class UserLastLocation;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

// Where each person was last registered: reader or terminal, zone, effective
// location and time, with department and access group. The owner hands over
// the complete rows; the model also keeps the view's filter selections with
// their rules, its paging values and a total count.
class PORVANE_CLIENT_CORE_EXPORT UserLocationTableModel : public TableModelBase
{
    Q_OBJECT

public:
    using Row = db::UserQuery::getProjectionForPersonLocationRow;

    static constexpr int DoorIDRole = 512;

    UserLocationTableModel(std::shared_ptr<EntityManager> entityManager, const QStringList& headers,
                           QObject* parent = nullptr);
    ~UserLocationTableModel() override;

    int getDisplayLimit() const;
    int getDisplayOffset() const;
    void setTotalCount(int count);
    int getTotalCount() const;
    void blockCollect(bool block);
    bool getBlockCollect() const;

    void collectUsers(const QList<Row>& rows);
    void loadData(const QList<Row>& rows);
    void clearModel();

    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

    // The persons the entity manager holds beyond the rows; never below 0.
    int getUnkownHeadcount() const;

    // Whether a row passes the view's filters; the rows given are shown as
    // they are, so the query or the owner applies this.
    bool isUserLocationFiltered(const Row& row) const;
    bool isUnkownLocation(const Row& row) const;

Q_SIGNALS:
    void rowAccessed(QModelIndex parent, int row) const;
    void toggleSpinner(bool on);
    void refreshRequested();

public Q_SLOTS:
    void setFilterUsers(const QList<int>& users);
    void setFilterAccessGroup(const QList<int>& accessGroups);
    void setFilterDepartment(const QList<int>& departments);
    void setFilterZones(const QList<int>& zones);
    void setFilterReders(const QList<int>& readers);
    void setFilterTerminals(const QList<int>& terminals);
    void setInsideFilter(bool inside);
    void setOutsideFilter(bool outside);
    void setUnknownFilter(bool unknown);
    void setLimitFilter(int limit, int offset);
    void setObservationProfileFilter(std::shared_ptr<sarvik::db::ObservationProfile> profile);

private:
    using ValueFunction = std::function<QVariant(const Row&)>;

    int findUserRow(int userId, int unused) const;
    int findUserData(int userId, int unused) const;
    bool isUserWatched(const QModelIndex& index) const;
    bool isZoneProtected(const QModelIndex& index) const;
    QVariant getReaderOrTerminalIcon(const QModelIndex& index) const;
    QVariant getZoneIcon(const QModelIndex& index) const;
    QVariant cellValue(const QModelIndex& index) const;
    QString displayText(const QModelIndex& index) const;

    Row createUserListEntry(const std::shared_ptr<db::User>& user) const;
    Row createUserListEntry(const std::shared_ptr<db::UserLastLocation>& location) const;
    Row addUserToUserList(const Row& row);
    Row addUserToUserList(const std::shared_ptr<db::UserLastLocation>& location);

    bool isUserFiltered(const Row& row) const;
    bool isAccessGroupFiltered(const Row& row) const;
    bool isDepartmentFiltered(const Row& row) const;
    bool isInsideFilter(const Row& row) const;
    bool isOutsideFilter(const Row& row) const;
    bool isUnknownFilter(const Row& row) const;
    bool isObservationProfileFilter(const Row& row) const;
    bool isOutsideLocation(const Row& row) const;

    std::shared_ptr<EntityManager> _entityManager;
    QList<int> _userFilter;
    QList<int> _accessGroupFilter;
    QList<int> _departmentFilter;
    QList<int> _zoneFilter;
    QList<int> _readerFilter;
    QList<int> _terminalFilter;
    int _displayLimit = 10;
    int _displayOffset = 0;
    bool _blockCollect = false;
    int _totalCount = 0;
    bool _showInside = true;
    bool _showOutside = true;
    bool _showUnknown = true;
    QList<ValueFunction> _columnValues;
    QList<Row> _rows;
    QMutex _collectGuard;
};

} // namespace sarvik::client

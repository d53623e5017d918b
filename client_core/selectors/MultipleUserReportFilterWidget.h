#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/AdminAccessLevel.h"

#include <QDate>
#include <QList>
#include <QWidget>

#include <memory>

class QFrame;
class QRadioButton;

namespace sarvik::db {
class SavedFilterFilter;
class User;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {

class DepartmentUserSelectorModel;
class EntitySelector;
class IAuthContext;

// The subjects of a report: checked users, or checked departments whose
// members count on the days they belonged to them. A switch between the two
// starts with nothing checked. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT MultipleUserReportFilterWidget : public QWidget
{
    Q_OBJECT

public:
    // Without an auth context every user and department is offered.
    MultipleUserReportFilterWidget(std::shared_ptr<EntityManager> entityManager,
                                   std::shared_ptr<IAuthContext> authContext, common::AdminAccessLevel accessLevel,
                                   QWidget* parent = nullptr);
    ~MultipleUserReportFilterWidget() override;

    bool isInUserMode() const;
    bool isInDepartmentMode() const;
    // Each once, sorted by display name.
    QList<std::shared_ptr<db::User>> getSelectedUsers(const QDate& first, const QDate& last) const;
    QList<int> getSelectedUserIds(const QDate& first, const QDate& last) const;
    QList<int> getSelectedDepartmentIds() const;
    // Asked to, it tells the operator why the choice is empty.
    bool isEmpty(const QDate& first, const QDate& last, bool showMessage);
    // Offers the users and departments as of the date.
    void setDepartmentValidity(const QDate& date);
    void populateModel();
    void serialize(db::SavedFilterFilter& filter) const;
    void restore(const db::SavedFilterFilter& filter);
    DepartmentUserSelectorModel* getDepartmentUserModel() const;

Q_SIGNALS:
    void filtersChanged();
    void modeChanged();

private:
    void initUi();
    void setSubject(bool users);
    QList<int> allowedDepartmentIds() const;

    bool populating = false;
    std::shared_ptr<EntityManager> entityManager;
    EntitySelector* selector = nullptr;
    DepartmentUserSelectorModel* model = nullptr;
    std::shared_ptr<IAuthContext> authContext;
    common::AdminAccessLevel accessLevel;
    QRadioButton* userRadioButton = nullptr;
    QRadioButton* departmentRadioButton = nullptr;
};

} // namespace core
} // namespace sarvik::client

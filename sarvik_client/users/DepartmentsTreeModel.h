#pragma once

#include "models/EntityModel.h"

#include <QList>
#include <QPair>
#include <QString>

#include <memory>

namespace sarvik::client {

// The departments with their sub-departments and members, as the page's
// tree shows them.
class DepartmentsTreeModel : public core::EntityModel
{
    Q_OBJECT

public:
    DepartmentsTreeModel(std::shared_ptr<EntityManager> entityManager, QObject* parent = nullptr);
    ~DepartmentsTreeModel() override;

Q_SIGNALS:
    // (user name, department name) of the dropped users that were there already.
    void alreadyInDepartment(QList<QPair<QString, QString>> users);
};

} // namespace sarvik::client

#pragma once

#include "entitymanager/EntityManager.h"

#include "sarvik/backend/store/StoreEntityService.h"
#include "sarvik/common/DataSet.h"

#include <QMap>
#include <QString>

#include <memory>

namespace emtest {

// User name -> department name ("" without one).
using Picture = QMap<QString, QString>;

// Users and departments as the store serves them (clones, as services hand
// them to the client), with the users' open department memberships.
std::shared_ptr<sarvik::common::DataSet> readStore(sarvik::backend::StoreEntityService& store);

// Who is in which department, as the manager holds it now.
Picture pictureOf(sarvik::client::EntityManager& manager);

} // namespace emtest

#pragma once

#include "models/AbstractEntityModel.h"

#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

namespace sarvik::client {

// A table column of entities: the function that computes every piece of a
// cell from the row and the role, and the English header text.
using EntityColumnFunction = std::function<QVariant(const AbstractEntityModel::InnerStructure&, int)>;
using EntityTableColumn = QPair<EntityColumnFunction, QString>;

} // namespace sarvik::client

/*
 * Forwards the parent to QAbstractTableModel, which owns no data here.
 */
#include "models/ProjectionModelBase.h"

namespace sarvik::client::core {

ProjectionModelBase::ProjectionModelBase(QObject* parent) : QAbstractTableModel(parent) {}

} // namespace sarvik::client::core

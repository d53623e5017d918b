/*
 * Passes the parent to QObject, which deletes a parented plug-in object itself.
 */
#include "sarvik/common/PluginBase.h"

namespace sarvik::common {

PluginBase::PluginBase(QObject* parent) : QObject(parent) {}

PluginBase::~PluginBase() = default;

} // namespace sarvik::common

/*
 * Constructs the system settings page's signal object, with save and revert signals inherited from
 * IPageBaseMeta.
 */
#include "sarvik/common/ui/details/ISettingsPageMeta.h"

namespace sarvik::common::details {

ISettingsPageMeta::ISettingsPageMeta(QObject* parent) : IPageBaseMeta(parent) {}

ISettingsPageMeta::~ISettingsPageMeta() = default;

} // namespace sarvik::common::details

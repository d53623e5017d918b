/*
 * Constructs the folder settings tab's signal object, passing the parent on to ITabBaseMeta.
 */
#include "sarvik/common/ui/details/IFolderSettingsTabMeta.h"

namespace sarvik::common::details {

IFolderSettingsTabMeta::IFolderSettingsTabMeta(QObject* parent) : ITabBaseMeta(parent) {}

IFolderSettingsTabMeta::~IFolderSettingsTabMeta() = default;

} // namespace sarvik::common::details

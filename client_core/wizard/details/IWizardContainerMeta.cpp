#include "wizard/details/IWizardContainerMeta.h"

namespace sarvik::client::details {

IWizardContainerMeta::IWizardContainerMeta() = default;

IWizardContainerMeta::~IWizardContainerMeta() = default;

} // namespace sarvik::client::details

/*
 * Creates the container's meta object on construction and deletes it on destruction.
 */
#include "wizard/IWizardContainer.h"

#include "wizard/details/IWizardContainerMeta.h"

namespace sarvik::client {

IWizardContainer::IWizardContainer() : meta(new details::IWizardContainerMeta) {}

IWizardContainer::~IWizardContainer()
{
    delete meta;
}

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include <QString>

class QWidget;

namespace sarvik::client {

namespace details {
class IWizardContainerMeta;
}

// The narrow view of a wizard that its header works with.
class PORVANE_CLIENT_CORE_EXPORT IWizardContainer
{
public:
    IWizardContainer();
    IWizardContainer(const IWizardContainer&) = delete;
    IWizardContainer& operator=(const IWizardContainer&) = delete;
    virtual ~IWizardContainer();

    virtual QWidget* widget() = 0;
    virtual int getStageCount() const = 0;
    virtual void jumpToStage(int index) = 0;
    virtual bool canJumpToStage(int index, bool checkValidation) = 0;
    virtual int getCurrentStageIndex() const = 0;
    virtual QString getStageName(int index) = 0;

    // Owned; deleted with the container.
    details::IWizardContainerMeta* const meta;
};

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include <QString>

#include <functional>

namespace sarvik::client {

// A label paired with the action that moves a host on.
class PORVANE_CLIENT_CORE_EXPORT WizardStageTransition
{
public:
    WizardStageTransition(QString text, std::function<void()> action);
    virtual ~WizardStageTransition();

    // Runs the action and answers the label.
    virtual QString applyTransition();

protected:
    QString text;
    std::function<void()> action;
};

} // namespace sarvik::client

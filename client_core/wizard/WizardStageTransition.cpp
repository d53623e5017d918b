#include "wizard/WizardStageTransition.h"

namespace sarvik::client {

WizardStageTransition::WizardStageTransition(QString text, std::function<void()> action)
    : text(std::move(text)), action(std::move(action))
{
}

WizardStageTransition::~WizardStageTransition() = default;

QString WizardStageTransition::applyTransition()
{
    action();
    return text;
}

} // namespace sarvik::client

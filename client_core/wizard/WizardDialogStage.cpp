#include "wizard/WizardDialogStage.h"

#include "wizard/WizardPageBase.h"

namespace sarvik::client {

WizardDialogStage::WizardDialogStage(int buttonMask, std::shared_ptr<WizardPageBase> page, QString name,
                                     QObject* parent)
    : QObject(parent), buttonMask(buttonMask), name(std::move(name)), page(std::move(page))
{
}

WizardDialogStage::~WizardDialogStage() = default;

WizardDialogStage* WizardDialogStage::createWizardStage(int buttonMask, std::shared_ptr<WizardPageBase> page,
                                                        QString name)
{
    return new WizardDialogStage(buttonMask, std::move(page), std::move(name), nullptr);
}

int WizardDialogStage::getButtonMask()
{
    return buttonMask;
}

void WizardDialogStage::setButtonMask(int mask)
{
    buttonMask = mask;
}

bool WizardDialogStage::getIsVisited() const
{
    return isVisited;
}

void WizardDialogStage::setIsVisited(bool visited)
{
    isVisited = visited;
}

QString WizardDialogStage::getName()
{
    return name;
}

void WizardDialogStage::setName(const QString& value)
{
    name = value;
    emit nameChanged();
}

std::shared_ptr<WizardPageBase> WizardDialogStage::getWizardPage() const
{
    return page;
}

} // namespace sarvik::client

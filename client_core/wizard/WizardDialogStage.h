#pragma once

#include "porvane_client_core_export.h"

#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::client {

class WizardPageBase;

// A step of a wizard: its page, name, buttons and whether it was reached.
class PORVANE_CLIENT_CORE_EXPORT WizardDialogStage : public QObject
{
    Q_OBJECT

public:
    WizardDialogStage(int buttonMask, std::shared_ptr<WizardPageBase> page, QString name, QObject* parent);
    ~WizardDialogStage() override;

    // The caller owns the stage.
    static WizardDialogStage* createWizardStage(int buttonMask, std::shared_ptr<WizardPageBase> page, QString name);

    // A new mask shows at the next stage switch.
    int getButtonMask();
    void setButtonMask(int mask);
    bool getIsVisited() const;
    void setIsVisited(bool visited);
    QString getName();
    // Emits nameChanged() even when the name stays.
    void setName(const QString& name);
    std::shared_ptr<WizardPageBase> getWizardPage() const;

    // When set and answering false, Previous keeps the wizard on the stage.
    std::function<bool()> backGuard;

signals:
    void nameChanged();

private:
    int buttonMask;
    bool isVisited = false;
    QString name;
    std::shared_ptr<WizardPageBase> page;
};

} // namespace sarvik::client

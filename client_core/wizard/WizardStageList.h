#pragma once

#include "porvane_client_core_export.h"

#include <QList>
#include <QWidget>

#include <memory>

namespace sarvik::client {

namespace Ui {
class WizardStageList;
}

class WizardDialogStage;

// A list of a wizard's stages to jump to; stages not yet reached are shown
// disabled and cannot be chosen.
class PORVANE_CLIENT_CORE_EXPORT WizardStageList : public QWidget
{
    Q_OBJECT

public:
    WizardStageList(const QList<std::shared_ptr<WizardDialogStage>>& stages, QWidget* parent);
    ~WizardStageList() override;

signals:
    void stageSelected(int index);

private:
    std::unique_ptr<Ui::WizardStageList> ui;
};

} // namespace sarvik::client

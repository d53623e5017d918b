#pragma once

#include "porvane_client_core_export.h"

#include <QObject>

namespace sarvik::client::details {

// The signals of a wizard as its header and other listeners see them.
class PORVANE_CLIENT_CORE_EXPORT IWizardContainerMeta : public QObject
{
    Q_OBJECT

public:
    IWizardContainerMeta();
    ~IWizardContainerMeta() override;

signals:
    // The stages or the current stage changed.
    void stagesUpdated();
};

} // namespace sarvik::client::details

#pragma once

#include "pages/AbstractEventListPage.h"

namespace sarvik::client {

// The program's event list: five columns and six filters (user, access
// group and department above door, reader and event type); the "Only with
// recordings" box stays hidden, though it still applies.
class EventListPageVexa : public core::AbstractEventListPage
{
    Q_OBJECT

public:
    EventListPageVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IMonitorAPIService> monitorService,
                      std::shared_ptr<common::IAdditionalAPIService> additionalService,
                      std::shared_ptr<core::ITaskRegistry> taskRegistry,
                      std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const QMap<QString, QVariant>& args);

protected:
    void initUi(const db::SavedPage& savedPage) override;
    void createTableModel() override;
    void initFilterSelectors() override;
};

} // namespace sarvik::client

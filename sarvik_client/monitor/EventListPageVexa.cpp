#include "monitor/EventListPageVexa.h"

#include "pages/EventListTableModel.h"

#include <QCheckBox>
#include <QFrame>
#include <QGridLayout>

namespace sarvik::client {

EventListPageVexa::EventListPageVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::IMonitorAPIService> monitorService,
                                     std::shared_ptr<common::IAdditionalAPIService> additionalService,
                                     std::shared_ptr<core::ITaskRegistry> taskRegistry,
                                     std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                                     const QMap<QString, QVariant>& args)
    : AbstractEventListPage(std::move(bundle), std::move(taskService), std::move(monitorService),
                            std::move(additionalService), std::move(taskRegistry), std::move(fileDialogHandler), args)
{
}

void EventListPageVexa::initUi(const db::SavedPage& savedPage)
{
    initUiBase(savedPage, {});
    findChild<QCheckBox*>(QStringLiteral("onlyWithRecordings"))->hide();
}

void EventListPageVexa::createTableModel()
{
    const QStringList headers{tr("Description"), tr("Date and time"), tr("User"), tr("Card number"), tr("Location")};
    eventModel =
        new EventListTableModel(headers, this, getTaskService(), monitorService, authContext, settingsCache, this);
}

void EventListPageVexa::initFilterSelectors()
{
    initUserFilter();
    initAccessGroupFilter();
    initDepartmentFilter();
    initEventTypeFilter();
    initDoorFilter();
    initReaderFilter();
    auto* grid = findChild<QGridLayout*>(QStringLiteral("filterGrid"));
    // Adding a widget the grid holds moves it.
    grid->addWidget(findChild<QFrame*>(QStringLiteral("doorSelectorWrapper")), 2, 1);
    grid->addWidget(findChild<QFrame*>(QStringLiteral("readerSelectorWrapper")), 2, 2);
    grid->addWidget(findChild<QFrame*>(QStringLiteral("eventTypeSelectorFrame")), 2, 3);
}

} // namespace sarvik::client

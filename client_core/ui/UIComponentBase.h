#pragma once

#include "porvane_client_core_export.h"

#include <QString>

#include <functional>
#include <memory>

class QItemSelectionModel;
class QWidget;

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::db {
class CheckedItemArray;
}

namespace sarvik::client {

namespace core {
class IFilterCacheClientService;
class IMainWindow;
} // namespace core

// The common base of every page, tab, dialog and dockable widget: what the
// operator sees, and what becomes of the component and the main window,
// when its load, save or lock task fails.
class PORVANE_CLIENT_CORE_EXPORT UIComponentBase
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    // Key of the boolean setting of whether the program's editors upload
    // right after saving; the base itself does not read it.
    static const QString ImmediateUploadSettingsKey;

    explicit UIComponentBase(std::shared_ptr<core::IMainWindow> mainWindow);
    UIComponentBase(const UIComponentBase&);
    UIComponentBase& operator=(const UIComponentBase&);
    virtual ~UIComponentBase();

    // The selected rows of a table as storable items, and back.
    static sarvik::db::CheckedItemArray selectedRowsToArray(const QItemSelectionModel& selection);
    static void selectRowsFromArray(QItemSelectionModel& selection, const sarvik::db::CheckedItemArray& rows);

protected:
    // Reports the failure; pages and tabs then show an error placeholder,
    // dialogs are deleted (deleteAfterError).
    virtual void handleLoadDataFailure(TaskPtr task);
    // Reports the failure; the component stays open with its changes.
    virtual void handleSaveDataFailure(TaskPtr task);

public:
    virtual QWidget* uiComponentWidget() = 0;
    virtual bool deleteAfterError() const = 0;

protected:
    // Names the operators holding the locks when a lock request was refused.
    virtual std::function<void(TaskPtr)> onFailedLockHandler();

    std::shared_ptr<core::IMainWindow> mainWindow;
    std::shared_ptr<core::IFilterCacheClientService> filterCacheClientService;
};

} // namespace sarvik::client

#pragma once

#include "pages/ImportFlow.h"

#include <QList>
#include <QMap>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>

namespace sarvik::common {
class IExportFormatSelectorDialog;
class IUsersAPIService;
} // namespace sarvik::common

namespace sarvik::client {

class PageBase;

namespace core {
class IAuthContext;
class IFileDialogHandler;
class IMainWindow;
class ITaskRegistry;
} // namespace core

// The users page's spreadsheets and photos: the export of the users shown, the import of a user list once its
// formats are chosen, and the import of photos from a zip archive. The long transfers go to the task list and
// outlive the page; the page reloads after an import.
class UsersImportExport : public QObject
{
    Q_OBJECT

public:
    using TaskPtr = ImportFlow::TaskPtr;

    struct Services
    {
        std::shared_ptr<common::IUsersAPIService> users;
        std::shared_ptr<core::IAuthContext> authContext;
        std::shared_ptr<core::ITaskRegistry> taskRegistry;
        std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
        std::shared_ptr<core::IMainWindow> mainWindow;
    };

    UsersImportExport(PageBase& page, Services services);
    ~UsersImportExport() override;

    // Runs the selector; once accepted, the users with these ids go to the chosen file.
    void exportUsers(common::IExportFormatSelectorDialog* dialog, const std::function<QList<int>()>& userIds);
    // Runs the selector; once accepted and gone, the import goes on.
    void importUsers(common::IExportFormatSelectorDialog* dialog);
    void importPhotos();

Q_SIGNALS:
    // The import stopped at the file, its language or a critical finding.
    void importFailed();

private:
    ImportFlow::Steps importSteps();
    // The page's questions about a checked document; false when the operator stops.
    bool confirmImport(const common::ImportError& result);
    void onPhotoImportFinished(const QMap<QString, QList<QString>>& unused);
    void onPhotoImportFailed(const TaskPtr& task);

    PageBase& page;
    const Services services;
    ImportFlow* const flow;
};

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/AsyncFunction.h"
#include "sarvik/common/dto/ExportFormats.h"
#include "sarvik/common/dto/ImportError.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace sarvik::client {

class PageBase;

namespace core {
class IFileDialogHandler;
class IMainWindow;
class ITaskRegistry;
} // namespace core

// A page's import of a spreadsheet once the operator chose its formats: the file chosen and read, its check on the
// server under a waiting overlay, the findings told, the import handed to the task list, and the page reloaded after
// it. The page supplies what differs: the calls, the messages of its list and its own questions.
class PORVANE_CLIENT_CORE_EXPORT ImportFlow : public QObject
{
    Q_OBJECT

public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    using CheckTask = std::shared_ptr<qorb::common::AsyncFunction<sarvik::common::ImportError>>;
    // The check or the import of the document with the formats.
    using CheckCall = std::function<CheckTask(const QByteArray& content, const sarvik::common::ExportFormats& formats)>;
    using RunCall = std::function<TaskPtr(const QByteArray& content, const sarvik::common::ExportFormats& formats)>;

    struct Steps
    {
        CheckCall check;
        RunCall run;
        // The warning for a check with a critical finding.
        std::function<QString(const sarvik::common::ImportError&)> criticalMessage;
        // The page's questions once nothing critical was found; false when the operator stops.
        std::function<bool(const sarvik::common::ImportError&)> confirm;
        // What is told when the check could not run; nothing is told when unset.
        std::function<QString(const TaskPtr& failed)> checkFailed;
        // Larger files are refused before they are read.
        std::optional<qint64> maxBytes;
        // The task list's texts of the import.
        QString succeeded;
        QString running;
    };

    // The check's waiting overlay covers the main window.
    ImportFlow(PageBase& page, std::shared_ptr<core::IMainWindow> mainWindow,
               std::shared_ptr<core::ITaskRegistry> taskRegistry,
               std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, Steps steps);
    ~ImportFlow() override;

    // Asks for the file and goes on with it.
    void start(const sarvik::common::ExportFormats& formats);

Q_SIGNALS:
    // The file could not be read, its language was not settled, or the check found something critical.
    void failed();

private:
    struct Check
    {
        sarvik::common::ExportFormats formats;
        QByteArray content;
        QString fileName;
        sarvik::common::ImportError result;
    };

    void onChecked(const Check& check);
    void run(const Check& check);

    PageBase& page;
    const std::shared_ptr<core::IMainWindow> mainWindow;
    const std::shared_ptr<core::ITaskRegistry> taskRegistry;
    const std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    const Steps steps;
};

} // namespace sarvik::client

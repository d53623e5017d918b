#pragma once

// The services a report provider talks to, in memory: the main window, the
// file dialogs and the attendance service's export.

#include "ForwardingAttendance.h"

#include "session/IFileDialogHandler.h"
#include "session/IMainWindow.h"

#include "qorb/common/AsyncFunction.h"
#include "qorb/common/AsyncTaskService.h"

#include <QImage>
#include <QStringList>
#include <QWidget>

#include <functional>

namespace reporttest {

using namespace sarvik;

class MainWindow : public client::core::IMainWindow
{
public:
    QWidget* widget() override { return &window; }
    void cancelDeferredPageAction() override {}
    bool isForceClosing() override { return false; }

    QWidget window;
};

// Every target asked for is kept; the answer is the path itself, as the
// program's handler gives it for a file it can open.
class FileDialogs : public client::core::IFileDialogHandler
{
public:
    QString getSaveFileName(common::FileResult::FileType type, QString fileName) override
    {
        askedTypes.append(type);
        asked.append(fileName);
        return fileName;
    }
    QString getSaveFileName(common::FileResult::FileType, QWidget*, const QString&) override { return {}; }
    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&, QString*,
                            QFileDialog::Options) override
    {
        return {};
    }
    QString getSaveFileName(QWidget*, QString, QString) override { return {}; }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&, QString*,
                            QFileDialog::Options) override
    {
        return {};
    }
    QString getExistingDirectory(QWidget*, const QString&, const QString&, QFileDialog::Options) override { return {}; }
    QImage loadImageFromFilesystem(QWidget*, QString&) override { return {}; }

    QStringList asked;
    QList<common::FileResult::FileType> askedTypes;
};

// The export answers with the files, or fails with the error, and keeps
// what it was asked.
class ExportingAttendance : public fixtures::ForwardingAttendance
{
public:
    ExportingAttendance() : ForwardingAttendance(nullptr) {}

    Result<QList<common::FileResult>> exportReport(Params params, common::ExportFormats formats,
                                                   Context context) override
    {
        askedParams = params;
        askedFormats = formats;
        askedContext = context;
        const auto files = answer;
        const auto error = failure;
        return service->createCheckedFunction<QList<common::FileResult>>(
            [files, error](std::shared_ptr<qorb::common::AsyncFunction<QList<common::FileResult>>> task) {
                if (error)
                    std::rethrow_exception(error);
                task->setResult(files);
                return true;
            });
    }

    std::shared_ptr<qorb::common::AsyncTaskService> service = std::make_shared<qorb::common::AsyncTaskService>();
    QList<common::FileResult> answer;
    std::exception_ptr failure;
    Params askedParams;
    common::ExportFormats askedFormats;
    Context askedContext;
};

inline common::FileResult file(const QString& name, const QByteArray& data)
{
    common::FileResult result;
    result.name_ = name;
    result.data_ = data;
    return result;
}

} // namespace reporttest

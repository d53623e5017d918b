#pragma once

#include "porvane_client_core_export.h"
#include "reports/IReportInfo.h"
#include "reports/params/ReportParamCategories.h"

#include <QList>
#include <QMap>
#include <QPair>

#include <memory>

class QWidget;

namespace qorb::common {
class AsyncTask;
template <typename T>
class AsyncFunction;
} // namespace qorb::common

namespace sarvik::common {
struct ExportFormats;
struct WorktimeReportParams;
} // namespace sarvik::common

namespace sarvik::client {

class IReportParamProvider;

namespace core {
class IAuthContext;
class IFileDialogHandler;
class IMainWindow;
} // namespace core

// One report type of the report dialog: its parameters, its export and the
// delivery of the produced files.
class PORVANE_CLIENT_CORE_EXPORT IReportProvider : public IReportInfo
{
public:
    using ParamProviders = QList<QPair<ReportParamCategories, IReportParamProvider*>>;
    using ExistingProviders = QMap<ReportParamCategories, IReportParamProvider*>;
    using ExportTask = std::shared_ptr<qorb::common::AsyncFunction<QList<common::FileResult>>>;

    ~IReportProvider() override;
    virtual void initialize() = 0;
    // Creates the parameter providers, or reuses those of existing by category.
    virtual ParamProviders initParamProviders(QWidget* parent, const ExistingProviders& existing) = 0;
    virtual void updateParamProviders(const common::WorktimeReportParams& params,
                                      const common::ExportFormats& formats) = 0;
    virtual void setReportTypeInParams(common::WorktimeReportParams& params) = 0;
    virtual void buildReportParams(common::WorktimeReportParams& params) = 0;
    virtual void buildReportFormats(common::ExportFormats& formats) = 0;
    virtual bool isAccepting() = 0;
    virtual ExportTask getExportTask(const common::WorktimeReportParams& params, const common::ExportFormats& formats,
                                     std::shared_ptr<core::IAuthContext> authContext) = 0;
    // Writes the produced files; path is the target the operator chose.
    virtual bool save(std::shared_ptr<core::IMainWindow> mainWindow,
                      std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                      const common::WorktimeReportParams& params, const common::ExportFormats& formats,
                      const QList<common::FileResult>& files, QString path) = 0;
    virtual void onFailed(std::shared_ptr<qorb::common::AsyncTask> task, std::shared_ptr<core::IMainWindow> mainWindow,
                          const QString& path) = 0;
};

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"
#include "reports/IReportProvider.h"

#include "sarvik/common/dto/ReportLevel.h"

namespace sarvik::client {

// The common part of report providers: parameter providers created or
// reused by category, the request built from them, and the report of a
// failed export. Writes no file.
class PORVANE_CLIENT_CORE_EXPORT ReportProviderBase : public IReportProvider
{
public:
    ReportProviderBase();
    ReportProviderBase(const ReportProviderBase& other);
    ReportProviderBase(ReportProviderBase&& other) noexcept;
    ReportProviderBase& operator=(const ReportProviderBase& other);
    ReportProviderBase& operator=(ReportProviderBase&& other) noexcept;
    ~ReportProviderBase() override;

    QString description() const override;
    QString icon() const override;
    QString fileExtension() const override;
    common::FileResult::FileType fileType() const override;
    ReportTimeSpan timeSpan() const override;
    bool batchExportOnly() const override;
    bool allowedForEventsOnly() const override;

    void initialize() override;
    ParamProviders initParamProviders(QWidget* parent, const ExistingProviders& existing) override;
    // A provider that cannot show its value is logged and skipped: the
    // others still show theirs.
    void updateParamProviders(const common::WorktimeReportParams& params,
                              const common::ExportFormats& formats) override;
    void setReportTypeInParams(common::WorktimeReportParams& params) override;
    void buildReportParams(common::WorktimeReportParams& params) override;
    void buildReportFormats(common::ExportFormats& formats) override;
    bool isAccepting() override;
    bool save(std::shared_ptr<core::IMainWindow> mainWindow,
              std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const common::WorktimeReportParams& params,
              const common::ExportFormats& formats, const QList<common::FileResult>& files, QString path) override;
    void onFailed(std::shared_ptr<qorb::common::AsyncTask> task, std::shared_ptr<core::IMainWindow> mainWindow,
                  const QString& path) override;

    // The whole request: report type, parameters and formats. The text of
    // a provider's failure, empty on success, so that a caller shows it as
    // a validation message instead of letting it leave a slot.
    QString buildRequest(common::WorktimeReportParams& params, common::ExportFormats& formats);
    // The same for any provider.
    static QString buildRequest(IReportProvider& provider, common::WorktimeReportParams& params,
                                common::ExportFormats& formats);

protected:
    virtual ParamProviders initParamProviders(QWidget* parent) = 0;

private:
    virtual common::ReportLevel requiredReportLevel() const;

protected:
    virtual QList<ReportParamCategories> forceProviderReplacement();
    virtual bool shouldCreate(ReportParamCategories category, const ExistingProviders& existing) const;

    // The provider of the category from reusableProviders, or a new one.
    template <typename T, typename... Args>
    T* obtain(Args&&... args)
    {
        if (shouldCreate(T::HandledCategory, reusableProviders))
            return new T(std::forward<Args>(args)...);
        return dynamic_cast<T*>(reusableProviders.value(T::HandledCategory));
    }
    template <typename T>
    static QPair<ReportParamCategories, IReportParamProvider*> entry(T* provider)
    {
        return {T::HandledCategory, provider};
    }

    ParamProviders paramProviders;
    ExistingProviders reusableProviders;
};

} // namespace sarvik::client

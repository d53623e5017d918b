/*
 * Declares a page that keeps little state of its own: a form, a few services, the saved page and
 * the one widget that does the work. Most overrides hand their call to that widget, which exists
 * only once loadData has run.
 */
#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/dto/XlsxExportTheme.h"
#include "sarvik/common/ui/IAccessMapPage.h"
#include "sarvik/common/ui/ITypedPageBase.h"
#include "sarvik/db/SavedPage.h"

#include <memory>

namespace sarvik::common::details {
class IAccessMapWidgetMeta;
}

namespace sarvik::common {
class IAccessControlAPIService;
class IAccessMapWidget;
class ISettingsService;
class IUploadAPIService;
} // namespace sarvik::common

namespace sarvik::client {

namespace core {
class IFileDialogHandler;
}

namespace Ui {
// The form class has the same name as the page but lives in the Ui namespace, so inside the page
// it must be written with its prefix.
class AccessMapPage;
}

// The page of the access map: hosts the docked access map widget, offers
// the special cards and exports the filtered map as a spreadsheet.
class AccessMapPage : public PageBase, public common::ITypedPageBase<common::IAccessMapPage>
{
    Q_OBJECT

public:
    // The look of the exported workbook.
    static const common::XlsxExportTheme ExportTheme;

    AccessMapPage(std::shared_ptr<core::SessionServiceBundle> bundle,
                  std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                  std::shared_ptr<common::IAccessControlAPIService> accessControl,
                  std::shared_ptr<common::IUploadAPIService> upload, std::shared_ptr<common::ISettingsService> settings,
                  std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, const QMap<QString, QVariant>& args);
    ~AccessMapPage() override;

    void initialize(const db::SavedPage& savedPage) override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    TaskPtr reloadData() override;
    bool hasChanges() const override;
    db::SavedPage serializeImpl() override;

    // Null until loadData has created the widget, so callers must check it.
    common::IAccessMapWidget* mapWidget() const { return widget; }

public slots:
    void onExportClicked();

protected:
    void initUi(const db::SavedPage& savedPage) override;
    void initToolBar() override;
    QHBoxLayout* getToolbarLayout() override;

private:
    void openSpecialCards();
    common::details::IAccessMapWidgetMeta* mapSignals() const;

    // Owned by the page and deleted in its destructor.
    Ui::AccessMapPage* ui;
    std::shared_ptr<common::IAccessControlAPIService> accessControlService;
    std::shared_ptr<common::IUploadAPIService> uploadService;
    std::shared_ptr<common::ISettingsService> settingsService;
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    // Holds the state from initialize until loadData uses it.
    db::SavedPage savedPage{0};
    // Created with the page as its parent widget; the destructor does not delete it.
    common::IAccessMapWidget* widget = nullptr;
};

} // namespace sarvik::client

#pragma once

#include "pages/PageBase.h"

#include "sarvik/common/dto/ReleaseNote.h"
#include "sarvik/common/ui/ISoftwareUpgradePage.h"
#include "sarvik/common/ui/ITypedPageBase.h"

#include <QMap>

#include <memory>
#include <optional>

namespace sarvik::common {
class IAdditionalAPIService;
}
namespace sarvik::db {
class LatestRepositoryData;
}

namespace sarvik::client {

namespace core {
class EntityModel;
}

namespace Ui {
class SoftwareUpgradePage;
}

// The installed version against the latest known one, the server's version
// against this client's, and the notes of the releases from the installed
// one upwards with what upgrading to them brings. Read-only, no tool bar.
class SoftwareUpgradePage : public PageBase, public common::ITypedPageBase<common::ISoftwareUpgradePage>
{
    Q_OBJECT

public:
    SoftwareUpgradePage(std::shared_ptr<core::SessionServiceBundle> bundle,
                        std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                        std::shared_ptr<common::IAdditionalAPIService> additionalService,
                        const QMap<QString, QVariant>& args);
    ~SoftwareUpgradePage() override;

    TaskPtr loadData() override;
    db::SavedPage serializeImpl() override;
    void setVersion(const QString& version) override;

protected:
    void initModels() override;
    void initUi(const db::SavedPage& savedPage) override;
    QHBoxLayout* getToolbarLayout() override;

private:
    void initReleaseList();
    void showWarnings();
    void showLatestVersion();
    void selectInstalledAndNewer();
    void updateVersionMismatch();
    void showSelectedReleaseNotes();

    Ui::SoftwareUpgradePage* ui;
    std::shared_ptr<common::IAdditionalAPIService> additionalService;
    core::EntityModel* model = nullptr;
    QString serverVersion;
    QString clientVersion;
    std::shared_ptr<db::LatestRepositoryData> latestRepositoryData;
    // Keyed by the negated number, so that ascending keys run newest first.
    QMap<int, common::ReleaseNote> releaseNotes;
    std::optional<int> installedNumber; // of the release running here
    bool dockerServer = false;
};

} // namespace sarvik::client

#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/IMapConfigurationDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QVariant>

#include <atomic>
#include <memory>

namespace sarvik::common {
class DataSet;
class IMonitorAPIService;
class IUploadFileService;
} // namespace sarvik::common

namespace sarvik::db {
class Map;
}

namespace sarvik::client {

class ImageLabel;

namespace core {
class IFileDialogHandler;
}

namespace Ui {
class MapConfigurationDialog;
}

// A floor map's name and picture; without "mapId" a new map. A new picture
// for a stored map takes every object off it, so the operator is asked
// first. The picture is stored as a JPEG file before the map is saved.
class MapConfigurationDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::IMapConfigurationDialog, common::details::IMapConfigurationDialogMeta>
{
    Q_OBJECT

public:
    MapConfigurationDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                           std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<common::IMonitorAPIService> monitorService,
                           std::shared_ptr<common::IUploadFileService> uploadFileService,
                           std::shared_ptr<core::IFileDialogHandler> fileDialogHandler,
                           const QMap<QString, QVariant>& pageArgs, QWidget* parent);
    ~MapConfigurationDialog() override;

    // The id of "mapId" when it holds an int or the text of one; 0 (a new
    // map) otherwise.
    static int mapIdFrom(const QMap<QString, QVariant>& pageArgs);

protected:
    void initModels() override;
    void initUi() override;
    void addLocks() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    void handleSaveDataFailure(TaskPtr task) override;
    QLabel* getValidationLabel() override;

private:
    void addValidationRules();
    bool nameIsTaken() const;
    void showStoredPicture(const QString& imageUrl);
    void showPicture(const QImage& image);
    void onBrowseClicked();
    QImage choosePicture();
    void onPictureStored(const QUuid& uuid, const std::shared_ptr<common::DataSet>& dataSet);
    TaskPtr saveWithNewPicture(const std::shared_ptr<common::DataSet>& dataSet);

    Ui::MapConfigurationDialog* ui;
    const std::shared_ptr<common::IMonitorAPIService> monitorService;
    const std::shared_ptr<common::IUploadFileService> uploadFileService;
    const std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    std::shared_ptr<db::Map> map;
    ImageLabel* imageLabel = nullptr;
    QImage pendingImage;
    int mapId = 0;
    // Set when storing the picture failed, rather than saving the map.
    std::shared_ptr<std::atomic<bool>> pictureStoreFailed;
};

} // namespace sarvik::client

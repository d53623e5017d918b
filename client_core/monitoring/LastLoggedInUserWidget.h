#pragma once

#include "porvane_client_core_export.h"
#include "setup/tablehelper.h"

#include "qorb/common/TaskManager.h"

#include <QDateTime>
#include <QWidget>

#include <memory>
#include <optional>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class IUploadFileService;
struct EventProjection;
} // namespace sarvik::common

namespace sarvik::client {

class ImageLabel;

namespace Ui {
class LastLoggedInUserWidget;
}

// One recent user event of the monitoring dock: its type and time in a
// coloured header, the user's photo, name, department and location.
class PORVANE_CLIENT_CORE_EXPORT LastLoggedInUserWidget
    : public QWidget,
      public qorb::common::TaskManager<qorb::common::CancellableOnly>
{
    Q_OBJECT

public:
    LastLoggedInUserWidget(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                           std::shared_ptr<common::IUploadFileService> uploadFileService);
    ~LastLoggedInUserWidget() override;

    // No event hides the frame and keeps the rest, photo included.
    void setEvent(std::optional<sarvik::common::EventProjection> event);
    void setName(const QString& name);
    void setDepartment(const QString& department);
    void setLocation(const QString& location);
    void setEventType(const QString& type);
    void setTimeStamp(const QDateTime& time);
    // Loads the photo only when the user changes; 0 or less: the blank picture.
    void setImgUserId(int userId);
    void setHeaderStyle(tablehelper::RowColor color);
    void setLabelStyle(bool alert);
    void setAsSuspicious(bool suspicious);
    void setWidgetContentHidden(bool hidden);

private:
    void showBlankUser();

    Ui::LastLoggedInUserWidget* ui;
    std::shared_ptr<sarvik::common::IUploadFileService> uploadFileService;
    int imageUserId = -1;
    ImageLabel* imageLabel = nullptr;
};

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include "qorb/common/TaskManager.h"

#include <QFrame>
#include <QPointer>

#include <memory>
#include <optional>

namespace qorb::common {
class AsyncTaskService;
}

namespace sarvik::common {
class IUploadFileService;
}

namespace sarvik::db {
class User;
}

namespace sarvik::client {

class ImageLabel;

namespace Ui {
class UserCard;
}

// A small floating card with a user's photo, name, department, access group
// and company, shown beside the mouse pointer. The process has at most one;
// it is made on first use, re-filled and moved for later users, and dropped
// when the main window goes away. The photo loads in the background; only
// the photo of the user shown last ever reaches the card. The program gives
// it its services with each main window (setServices); until then no card
// is shown.
class PORVANE_CLIENT_CORE_EXPORT UserCard : public QFrame,
                                            public qorb::common::TaskManager<qorb::common::CancellableOnly>
{
    Q_OBJECT

public:
    struct Services
    {
        std::shared_ptr<qorb::common::AsyncTaskService> taskService;
        std::shared_ptr<common::IUploadFileService> uploadFileService;
        // The card made while this window lives goes with it.
        QPointer<QWidget> mainWindow;
    };

    UserCard(const Services& services, int userId, const QString& name, const QString& accessGroup,
             const QString& department, const QString& company);
    UserCard(const Services& services, const std::shared_ptr<db::User>& user);
    ~UserCard() override;

    // For the cards made from now on; held weakly, so they go when the
    // program lets go of them.
    static void setServices(const Services& services);
    // Null, and nothing shown, before setServices.
    static std::shared_ptr<UserCard> showUserCard(int userId, const QString& name, const QString& accessGroup,
                                                  const QString& department, const QString& company);
    static std::shared_ptr<UserCard> showUserCard(const std::shared_ptr<db::User>& user);
    // Hides the card when there is one.
    static void hideUserCard();

private:
    // Between the pointer and the card's left edge.
    static constexpr int pointerGap = 24;

    void initUi();
    // The given services while they live.
    static std::optional<Services> givenServices();
    static void showCard();
    static void forgetWithMainWindow();
    void setUser(const std::shared_ptr<db::User>& user);
    void setUserData(int userId, const QString& name, const std::optional<QString>& accessGroup,
                     const std::optional<QString>& department, const std::optional<QString>& company);
    // Users below 1 have no stored photo and get the blank picture.
    void setUserId(int userId);
    void showPhoto(const QImage& photo);
    void setUsername(const QString& name);
    void setAccessGroupName(const QString& name);
    void setDepartmentName(const QString& name);
    void setCompanyName(const QString& name);

    std::shared_ptr<common::IUploadFileService> uploadFileService;
    std::unique_ptr<Ui::UserCard> ui;
    ImageLabel* photoLabel = nullptr;
    // Counts the photo loads, so that a late one for an earlier user is dropped.
    quint64 photoRequest = 0;

    static std::shared_ptr<UserCard> instance_;
    struct HeldServices
    {
        std::weak_ptr<qorb::common::AsyncTaskService> taskService;
        std::weak_ptr<common::IUploadFileService> uploadFileService;
        QPointer<QWidget> mainWindow;
    };
    static HeldServices services_;
};

} // namespace sarvik::client

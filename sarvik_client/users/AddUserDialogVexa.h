#pragma once

#include "users/AddUserDialogBase.h"

namespace sarvik::client {

namespace Ui {
class AddUserDialogVexa;
}

// The program's user dialog: the template over its own form.
class AddUserDialogVexa : public AddUserDialogBase<Ui::AddUserDialogVexa>
{
    Q_OBJECT

public:
    AddUserDialogVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IUploadFileService> uploadFileService,
                      std::shared_ptr<common::IUsersAPIService> usersApiService,
                      std::shared_ptr<common::IMonitorAPIService> monitorApiService,
                      std::shared_ptr<common::IGetCardService> getCardService,
                      std::shared_ptr<common::ISerialPortService> serialPortService,
                      const QMap<QString, QVariant>& pageArgs);
    ~AddUserDialogVexa() override;

protected:
    bool variantSaveFlag() override;
};

} // namespace sarvik::client

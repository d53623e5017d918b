#include "users/AddUserDialogVexa.h"

#include "ui_AddUserDialogVexa.h"

namespace sarvik::client {

AddUserDialogVexa::AddUserDialogVexa(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::IUploadFileService> uploadFileService,
                                     std::shared_ptr<common::IUsersAPIService> usersApiService,
                                     std::shared_ptr<common::IMonitorAPIService> monitorApiService,
                                     std::shared_ptr<common::IGetCardService> getCardService,
                                     std::shared_ptr<common::ISerialPortService> serialPortService,
                                     const QMap<QString, QVariant>& pageArgs)
    : AddUserDialogBase(std::move(bundle), std::move(taskService), std::move(uploadFileService),
                        std::move(usersApiService), std::move(monitorApiService), std::move(getCardService),
                        std::move(serialPortService), pageArgs)
{
}

AddUserDialogVexa::~AddUserDialogVexa() = default;

bool AddUserDialogVexa::variantSaveFlag()
{
    return false;
}

} // namespace sarvik::client

/*
 * Thin concrete class that binds the publish card template to one generated form. The constructor
 * hands each service on to the base by move, while the context and page arguments are passed as
 * they are. Form filling, validation and saving run in the base.
 */
#include "users/PublishCardDialog.h"

#include "ui_PublishCardDialog.h"

namespace sarvik::client {

PublishCardDialog::PublishCardDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                                     std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                                     std::shared_ptr<common::IMonitorAPIService> monitorService,
                                     std::shared_ptr<common::IUsersAPIService> usersService,
                                     std::shared_ptr<common::IUploadFileService> uploadFileService,
                                     std::shared_ptr<common::IUploadAPIService> uploadService,
                                     std::shared_ptr<common::IGetCardService> getCardService,
                                     std::shared_ptr<common::ISerialPortService> serialPortService,
                                     PublishContext context, const QMap<QString, QVariant>& args)
    : PublishCardDialogBase(std::move(bundle), std::move(taskService), std::move(monitorService),
                            std::move(usersService), std::move(uploadFileService), std::move(uploadService),
                            std::move(getCardService), std::move(serialPortService), context, args)
{
}

PublishCardDialog::~PublishCardDialog() = default;

void PublishCardDialog::initUi()
{
    // The base call builds the form, so code added here must come after it before touching a
    // widget.
    PublishCardDialogBase::initUi();
}

} // namespace sarvik::client

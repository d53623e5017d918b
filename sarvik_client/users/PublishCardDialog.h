/*
 * Gives the publish card template a concrete, non-template class that carries Q_OBJECT, which Qt's
 * moc does not support on class templates. The services pass through the constructor to the base,
 * and initUi is the hook for additions to the form.
 */
#pragma once

#include "users/PublishCardDialogBase.h"

namespace sarvik::client {

namespace Ui {
// Naming the form is enough here; its generated header is included by the source files.
class PublishCardDialog;
}

// The program's publish card dialog: the template over its own form.
class PublishCardDialog : public PublishCardDialogBase<Ui::PublishCardDialog>
{
    Q_OBJECT

public:
    PublishCardDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                      std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                      std::shared_ptr<common::IMonitorAPIService> monitorService,
                      std::shared_ptr<common::IUsersAPIService> usersService,
                      std::shared_ptr<common::IUploadFileService> uploadFileService,
                      std::shared_ptr<common::IUploadAPIService> uploadService,
                      std::shared_ptr<common::IGetCardService> getCardService,
                      std::shared_ptr<common::ISerialPortService> serialPortService, PublishContext context,
                      const QMap<QString, QVariant>& args);
    ~PublishCardDialog() override;

protected:
    void initUi() override;
};

} // namespace sarvik::client

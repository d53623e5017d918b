#pragma once

#include "porvane_client_core_export.h"

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/ICapturePathDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <memory>

namespace sarvik::client {

namespace core {
class IFileDialogHandler;
}

namespace Ui {
class CapturePathDialog;
}

// "Camera settings": the folder captured camera videos and screenshots are
// saved in, typed or picked. OK creates the folder with its missing parents
// and refuses one that cannot be made, is no directory or cannot be written;
// Cancel leaves the disk and the setting as they were.
class PORVANE_CLIENT_CORE_EXPORT CapturePathDialog
    : public DialogBase,
      public common::ITypedDialogBase<common::ICapturePathDialog, common::details::ICapturePathDialogMeta>
{
    Q_OBJECT

public:
    ~CapturePathDialog() override;

protected:
    CapturePathDialog(std::shared_ptr<core::IFileDialogHandler> fileDialogHandler, QMap<QString, QVariant> pageArgs);

    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;
    QLabel* getValidationLabel() override;

private:
    void browse();
    void addValidationRules();

    std::unique_ptr<Ui::CapturePathDialog> ui;
    QString path;
    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
};

} // namespace sarvik::client

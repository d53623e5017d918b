#pragma once

#include "dialogs/DialogBase.h"

#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"
#include "sarvik/common/ui/ITypedDialogBase.h"

#include <QImage>

#include <memory>

namespace sarvik::client {

namespace core {
class IFileDialogHandler;
}

namespace Ui {
class SelectOrCaptureImageDialog;
}

// Holds one photo while open: loaded from a file, taken with the camera
// dialog, or removed. It stores nothing; the opener hands the photo in with
// setImage and reads it back after Save.
class SelectOrCaptureImageDialog : public DialogBase,
                                   public common::ITypedDialogBase<common::ISelectOrCaptureImageDialog,
                                                                   common::details::ISelectOrCaptureImageDialogMeta>
{
    Q_OBJECT

public:
    SelectOrCaptureImageDialog(std::shared_ptr<core::SessionServiceBundle> bundle,
                               std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                               std::shared_ptr<core::IFileDialogHandler> fileDialogHandler);
    ~SelectOrCaptureImageDialog() override;

    void setImage(const QImage& image) override;
    QImage getImage() const override;

protected:
    void initUi() override;
    TaskPtr loadData() override;
    TaskPtr persist() override;

private:
    void upload();
    void takePhoto();
    void remove();
    void showImage();

    std::shared_ptr<core::IFileDialogHandler> fileDialogHandler;
    QImage image;
    std::unique_ptr<Ui::SelectOrCaptureImageDialog> ui;
    // The form's widgets exist only once initUi has set it up.
    bool formBuilt = false;
};

} // namespace sarvik::client

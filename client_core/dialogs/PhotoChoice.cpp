/*
 * Runs the photo dialog modally and hands its result to the caller's callback, which is not called
 * when the operator cancels.
 */
#include "dialogs/PhotoChoice.h"

#include "ui/UIFactory.h"

#include "sarvik/common/ui/ISelectOrCaptureImageDialog.h"

#include <QDialog>

namespace sarvik::client {

void PhotoChoice::open(QObject* owner, const QString& title, const QImage& current,
                       std::function<void(const QImage& picked, bool changed)> picked)
{
    UIFactory::openDialog<common::ISelectOrCaptureImageDialog>(
        owner, {}, [title, current, picked = std::move(picked)](common::ISelectOrCaptureImageDialog* photoDialog) {
            QDialog* window = photoDialog->dialog();
            window->setWindowTitle(title);
            window->setModal(true);
            photoDialog->setImage(current);
            if (window->exec() != QDialog::Accepted)
                return;
            const QImage image = photoDialog->getImage();
            // The flag is false only when both images are null: accepting an unchanged photo, or
            // clearing one, still reports true.
            picked(image, !(current.isNull() && image.isNull()));
        });
}

} // namespace sarvik::client

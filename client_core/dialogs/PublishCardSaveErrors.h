#pragma once

#include <QCoreApplication>

#include <memory>

class QWidget;

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::client {

// What the operator is told when the publish card dialog's save fails: the
// backend's reasons each have their own title and text. Its texts are the
// dialog's and translate in the dialog's context.
class PublishCardSaveErrors
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::AbstractPublishCardDialog)

public:
    // Shows the failure of task over dialog; true when the data were refused
    // and the dialog is to close without its changes. Only a save that sent
    // a photo is told that the photo failed.
    static bool report(QWidget* dialog, const std::shared_ptr<qorb::common::AsyncTask>& task, bool sentPhoto);
};

} // namespace sarvik::client

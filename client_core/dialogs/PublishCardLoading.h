#pragma once

#include <memory>

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::client {

class AbstractPublishCardDialog;

// Loading the publish card dialog: the person and the catalogues for a
// temporary card or a visitor, the escorts, the guest types the dialog's
// filter keeps, and the copy of the catalogues kept under later loads.
class PublishCardLoading
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;

    static TaskPtr load(AbstractPublishCardDialog& d);
    static void filterGuestTypes(AbstractPublishCardDialog& d);

private:
    static TaskPtr forTemporary(AbstractPublishCardDialog& d);
    static TaskPtr forVisitor(AbstractPublishCardDialog& d);
    static void keepLoadedData(AbstractPublishCardDialog& d);
};

} // namespace sarvik::client

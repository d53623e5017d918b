#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/ACUHelper.h"
#include "sarvik/common/dto/UploadRequestResult.h"
#include "sarvik/db/ACUDoorMode.h"

#include <QImage>
#include <QMap>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>

class QWidget;

namespace qorb::common {
class AsyncTask;
}

namespace sarvik::common {
template <typename T>
class Callback;
class DataSet;
} // namespace sarvik::common

namespace sarvik::db {
class ACU;
class Reader;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;

namespace core {
class ITaskRegistry;
}

// What the controller pages, the controller editor, the map and the dialogs
// that ask for an immediate upload share about controllers. Main thread only.
class PORVANE_CLIENT_CORE_EXPORT ACUHelper
{
public:
    using AUXOutputFunction = sarvik::common::ACUHelper::AUXOutputFunction;
    using ReadersByPosition = QMap<int, std::shared_ptr<sarvik::db::Reader>>;

    ACUHelper() = delete;

    // An AUX input configuration (0 disabled, 1 normally open, 2 normally
    // closed) with its state, in the context "AUX functions".
    static QString auxInputToString(int configuration, bool active);
    static QString auxOutputFunctionToString(AUXOutputFunction function);
    // An AUX relay configuration: function in bits 0-7, its AUX input or
    // reader positions 1-4 in bits 8-15, timing in 100 ms in bits 16-31.
    // Positions whose reader or door the map lacks are left out.
    static QString auxOutputToString(int configuration, const ReadersByPosition& readers, bool generateEvent,
                                     bool active);
    static int getAuxOutputFunction(int configuration);
    // 0 for a mode the controllers do not have.
    static int doorModeToDoorNum(sarvik::db::ACUDoorMode mode);
    static int doorModeToReaderNum(sarvik::db::ACUDoorMode mode);
    // Every controller has the same picture.
    static QImage getACUImage(const std::shared_ptr<sarvik::db::ACU>& acu);
    // Tells the operator when an immediate upload is queued or failed. It
    // stays valid until the upload finished or failed, however late that is,
    // so that no failure goes unshown; at the latest the application's end
    // releases it.
    static std::shared_ptr<sarvik::common::Callback<sarvik::common::UploadRequestResult>> getImmediateUploadCallback();
    static QString getTypeStringFromSerial(const QString& serial);
    static void registerAcuInitTask(const std::shared_ptr<core::ITaskRegistry>& registry,
                                    const std::shared_ptr<qorb::common::AsyncTask>& task, const QString& taskName);
    static void showInitializationInfo(QWidget* parent);
    // Takes over only the communication states of the data's controller
    // statuses that the manager holds; changed hears each of their
    // controllers.
    static void takeCommunicationStatuses(EntityManager& manager, const sarvik::common::DataSet& data,
                                          const std::function<void(const std::shared_ptr<sarvik::db::ACU>&)>& changed);
};

} // namespace sarvik::client

#pragma once

#include "sarvik/backend/devices/DeviceGateway.h"
#include "sarvik/backend/GetCardServiceBase.h"

#include <memory>

namespace sarvik::backend {

class StoreEntityService;

// Card reading with the readers of the device gateway. A reading registers
// its callback for the reader and finishes at once; from then on each card
// held to that reader reaches the callback as the card's data, in the order
// read, delivered on a task worker. A card nobody stored comes as a new card
// with its number, ready to be saved. A reading ends with the stop call for
// its reader or when its callback is cleaned up.
class GetCardCoreService : public GetCardServiceBase
{
public:
    GetCardCoreService(std::shared_ptr<qorb::common::AsyncTaskService> taskService,
                       std::shared_ptr<StoreEntityService> store, std::shared_ptr<DeviceGateway> devices);
    ~GetCardCoreService() override;

    std::shared_ptr<qorb::common::AsyncFunction<QMap<int, QString>>> getReaderNames() override;
    std::shared_ptr<qorb::common::AsyncTask>
    readCardWithReader(int readerNumber, std::shared_ptr<common::Callback<common::UserDataResponse>> callback) override;
    std::shared_ptr<qorb::common::AsyncTask> stopRead(int readerNumber) override;
    std::shared_ptr<qorb::common::AsyncFunction<QList<QString>>> getSerialReaders() override;
    std::shared_ptr<qorb::common::AsyncTask>
    readCardWithSerialReader(QString readerName,
                             std::shared_ptr<common::Callback<common::UserDataResponse>> callback) override;
    std::shared_ptr<qorb::common::AsyncTask> stopReadSerial(QString readerName) override;
    // The stored card with its owner; APIException(InvalidData) when no card
    // has the number.
    std::shared_ptr<qorb::common::AsyncFunction<common::UserDataResponse>>
    getCardFromNumber(quint64 cardNumber, common::CallerContext context) override;

private:
    struct Readings;
    // A reader: a desk reader's number, or a serial reader's name with 0.
    using Reader = QPair<int, QString>;

    std::shared_ptr<qorb::common::AsyncTask>
    startReading(Reader reader, std::shared_ptr<common::Callback<common::UserDataResponse>> callback);
    std::shared_ptr<qorb::common::AsyncTask> stopReading(Reader reader);

    std::shared_ptr<StoreEntityService> _store;
    std::shared_ptr<DeviceGateway> _devices;
    std::shared_ptr<Readings> _readings;
    qorb::common::DelegateConnection _reads;
};

} // namespace sarvik::backend

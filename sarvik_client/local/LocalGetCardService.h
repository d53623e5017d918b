#pragma once

#include "local/LocalFacade.h"

#include "sarvik/common/GetCardServiceTags.h"

namespace sarvik::local {

// The in-process card reading: reader lists, reading with a reader, card look-ups.
class LocalGetCardService : public LocalFacade<sarvik::common::IGetCardService>
{
    Q_OBJECT

public:
    using LocalFacade::LocalFacade;
    ~LocalGetCardService() override;

    FunctionPtr<QMap<int, QString>> getReaderNames() override;
    TaskPtr readCardWithReader(int readerNumber,
                               std::shared_ptr<common::Callback<common::UserDataResponse>> callback) override;
    TaskPtr stopRead(int readerNumber) override;
    FunctionPtr<QList<QString>> getSerialReaders() override;
    TaskPtr readCardWithSerialReader(QString readerName,
                                     std::shared_ptr<common::Callback<common::UserDataResponse>> callback) override;
    TaskPtr stopReadSerial(QString readerName) override;
    FunctionPtr<common::UserDataResponse> getCardFromNumber(quint64 cardNumber, common::CallerContext context) override;
};

} // namespace sarvik::local

#include "local/LocalGetCardService.h"

namespace sarvik::local {

using namespace sarvik::common;

LocalGetCardService::~LocalGetCardService() = default;

FunctionPtr<QMap<int, QString>> LocalGetCardService::getReaderNames()
{
    return serve<GetCardService_GetReaderNames>();
}

TaskPtr LocalGetCardService::readCardWithReader(int readerNumber, std::shared_ptr<Callback<UserDataResponse>> callback)
{
    return serve<GetCardService_ReadCardWithReader>(std::move(readerNumber), std::move(callback));
}

TaskPtr LocalGetCardService::stopRead(int readerNumber)
{
    return serve<GetCardService_StopRead>(std::move(readerNumber));
}

FunctionPtr<QList<QString>> LocalGetCardService::getSerialReaders()
{
    return serve<GetCardService_GetSerialReaders>();
}

TaskPtr LocalGetCardService::readCardWithSerialReader(QString readerName,
                                                      std::shared_ptr<Callback<UserDataResponse>> callback)
{
    return serve<GetCardService_ReadCardWithSerialReader>(std::move(readerName), std::move(callback));
}

TaskPtr LocalGetCardService::stopReadSerial(QString readerName)
{
    return serve<GetCardService_StopReadSerial>(std::move(readerName));
}

FunctionPtr<UserDataResponse> LocalGetCardService::getCardFromNumber(quint64 cardNumber, CallerContext context)
{
    return serve<GetCardService_GetCardFromNumber>(std::move(cardNumber), std::move(context));
}

} // namespace sarvik::local

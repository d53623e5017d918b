#pragma once

#include "sarvik/backend/devices/PlateReaderGateway.h"
#include "sarvik/common/dto/CallerContext.h"

#include <QList>
#include <QSet>
#include <QString>

#include <memory>

namespace sarvik::common {
class DataSet;
}

namespace sarvik::backend {

class StoreEntityService;

// The number-plate recognizers with their channels and the readers each
// channel serves: the plate-reader panel's and dialog's data.
class PlateReaderStore
{
public:
    // holderName: the caller's operator, for the lock check of the saves.
    PlateReaderStore(std::shared_ptr<StoreEntityService> store, common::CallerContext caller = {},
                     QString holderName = {});

    // The current recognizers, their channels, every current reader and the two relations.
    std::shared_ptr<common::DataSet> read() const;
    // Recognizers, channels and their links only, in one transaction. Each
    // saved recognizer has a name of 2 to 50 characters, an IPv4 address or
    // host name, ports of 1 to 65535 that differ, 1 to 8 channels (one with a
    // shared data port) numbered from 1, and ports no other recognizer with
    // its own ports uses. Another session's write lock on the recognizers or
    // the readers refuses the save. APIException(InvalidData,
    // InvalidOperation) tells why.
    void save(const std::shared_ptr<common::DataSet>& changes);
    // The recognizers end, their channels and links go, in one transaction,
    // under the save's lock check.
    void remove(const QList<int>& ids);
    // The current recognizers as the server connects to them.
    QList<PlateReaderGateway::Recognizer> recognizers() const;

private:
    void requireNotLocked() const;
    void requireSound(const QSet<int>& recognizers) const;

    std::shared_ptr<StoreEntityService> _store;
    common::CallerContext _caller;
    QString _holderName;
};

} // namespace sarvik::backend

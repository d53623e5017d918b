#pragma once

#include "sarvik/common/dto/FirmwareTarget.h"
#include "sarvik/db/ACUAcuType.h"

#include <QMap>
#include <QMetaType>
#include <QSet>
#include <QString>

#include <tuple>

namespace sarvik::common {

// A controller firmware: the controller type and major hardware version it is for, its
// version, its resource file per processor and its capabilities.
struct FirmwareInfo
{
    db::ACUAcuType acuType_ = db::ACUAcuType(0);
    int majorHwVer_ = 0;
    QString version_;
    QMap<FirmwareTarget, QString> resourceFiles_;
    QSet<QString> capabilities_;

    // JSON of the record, member by member (client_core/serialization).
    template <class Archive>
    void save(Archive& ar) const;
    template <class Archive>
    void load(Archive& ar);

    bool operator==(const FirmwareInfo& other) const
    {
        return std::tie(acuType_, majorHwVer_, version_, resourceFiles_, capabilities_)
            == std::tie(other.acuType_, other.majorHwVer_, other.version_, other.resourceFiles_, other.capabilities_);
    }
    bool operator!=(const FirmwareInfo& other) const { return !(*this == other); }
};

} // namespace sarvik::common

Q_DECLARE_METATYPE(sarvik::common::FirmwareInfo)

#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/DoorTimelineOperation.h"

#include <QColor>
#include <QList>
#include <QString>

namespace sarvik::client {

// The door modes that door profiles schedule, as their editors offer and
// paint them.
class PORVANE_CLIENT_CORE_EXPORT DoorConfigurationHelper
{
public:
    // One door mode: the operation's description, the controller's code for
    // it and its colour in time-range editors.
    class PORVANE_CLIENT_CORE_EXPORT DoorMode
    {
    public:
        DoorMode(QString name, int code, QColor color);
        DoorMode(db::DoorTimelineOperation operation, QColor color);

        int getCode() const;
        QColor getColor() const;
        // Translated in the context "Enum: DoorTimelineOperation".
        QString getName() const;
        db::DoorTimelineOperation getOperation() const;
        bool isFirstCardOperation() const;

    private:
        QString name;
        int code;
        QColor color;
    };

    DoorConfigurationHelper() = delete;

    // The twelve modes in the order the editors list them.
    static const QList<DoorMode> DoorModes;

    // The first mode of DoorModes with the code. A code no mode has (a
    // stored profile or a controller may carry one) gives a grey mode named
    // by the number, so that editors and previews still draw.
    static DoorMode getModeByCode(int code);
};

} // namespace sarvik::client

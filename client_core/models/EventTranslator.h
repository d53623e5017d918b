#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/common/dto/EventProjection.h"

namespace sarvik::client {

// Puts an event record into the operator's language once, when it arrives:
// the description by its event code, then the name fields through the
// localizer, so that showing a cell only formats.
class PORVANE_CLIENT_CORE_EXPORT EventTranslator
{
public:
    // The two event tables differ in how an alert with a plug-in code reads.
    enum class Table { EventList, Monitoring };

    static common::EventProjection translate(const common::EventProjection& event, Table table);

private:
    static QString translatedDescription(const common::EventProjection& event, Table table);
};

} // namespace sarvik::client

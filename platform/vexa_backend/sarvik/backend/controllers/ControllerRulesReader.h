#pragma once

#include "sarvik/backend/devices/ControllerConfiguration.h"
#include "sarvik/backend/controllers/ControllerScope.h"

#include <QSqlDatabase>

namespace sarvik::backend {

// Reads the door rules a controller enforces alone: its interlock areas,
// its anti-passback method and areas, the multicard and bag-check
// locations at its readers and its doors' open times. Group exceptions and members are
// resolved to the groups' current users.
class ControllerRulesReader
{
public:
    // Configurations by controller id; the layout has those controllers.
    using Configs = QHash<int, ControllerConfiguration>;

    ControllerRulesReader(const QSqlDatabase& db, const ControllerScope::Layout& layout);

    // Fills in the rules of each controller the map holds.
    void read(Configs& configs) const;

    // The doors' own open times, or the system's relay delay.
    void readOpenTimes(Configs& configs) const;
    void readInterlock(Configs& configs) const;
    void readAntiPassback(Configs& configs) const;
    void readMulticard(Configs& configs) const;
    // A rule's level becomes its share; a disabled rule is not sent.
    void readBagcheck(Configs& configs) const;

private:
    // Configuration -> its location at each controller that has one of its readers.
    using MulticardLocations = QHash<int, QList<ControllerConfiguration::MulticardLocation*>>;
    using BagcheckLocations = QHash<int, QList<ControllerConfiguration::BagcheckLocation*>>;
    MulticardLocations readMulticardLocations(Configs& configs) const;
    // Their rules, exceptions and mandatory users.
    void readMulticardRules(const MulticardLocations& locationsOf) const;
    // defaultOf: each configuration's default percent.
    BagcheckLocations readBagcheckLocations(Configs& configs, QHash<int, int>& defaultOf) const;
    // Their rules and exceptions.
    void readBagcheckRules(const BagcheckLocations& locationsOf, const QHash<int, int>& defaultOf) const;
    // The controllers' anti-passback areas, by id; their controllers.
    void readAreas(Configs& configs, QHash<int, ControllerConfiguration::AntiPassbackArea*>& areas,
                   QHash<int, int>& acuOfArea) const;
    // Group -> its current users.
    QHash<int, QSet<int>> usersOfGroups() const;
    // The readers that lead into each zone: a reader whose door is in the
    // zone in the reader's own direction.
    QHash<int, QSet<int>> readersIntoZones() const;
    ControllerConfiguration* configOfReader(Configs& configs, int reader) const;
    // The time of each controller's AUX relays (1 and 2), in ms.
    QHash<int, QPair<int, int>> relayTimes() const;

    QSqlDatabase _db;
    const ControllerScope::Layout& _layout;
};

} // namespace sarvik::backend

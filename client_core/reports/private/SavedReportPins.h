#pragma once

#include "sarvik/common/dto/ReportTypes.h"

#include <QList>
#include <QMap>

#include <memory>

namespace sarvik::db {
class SavedFilter;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;
class IReportProvider;

namespace core {
class IAdminPreferenceCache;
}

// The dashboard pins of the report dialog's saved reports: marked in the
// dialog, stored on the dashboard only when the dialog is saved. A report
// made in the dialog keeps its pin under the id it was made with.
class SavedReportPins
{
public:
    using SavedFilterPtr = std::shared_ptr<db::SavedFilter>;
    using Providers = QMap<common::ReportTypes, std::shared_ptr<IReportProvider>>;

    struct Services
    {
        // The working saved reports, and a copy of them as loaded.
        std::shared_ptr<EntityManager> entityManager;
        std::shared_ptr<EntityManager> loadedEntityManager;
        // Where the dashboard keeps its pins.
        std::shared_ptr<core::IAdminPreferenceCache> preferences;
    };

    explicit SavedReportPins(Services services);

    // The pins as the dashboard has them now.
    void load();
    bool isPinned(const SavedFilterPtr& report) const;
    // Only marked.
    void setPinned(int reportId, bool pinned);
    // Starts unpinned.
    void noteCreated(const SavedFilterPtr& report);
    void forget(int reportId);
    // The pin as it was loaded.
    void revert(int reportId);
    // After a save: the pins of the removed reports go, those of the others
    // are put again under the reports' stored names and ids, titled by their
    // types' providers.
    void store(const QList<SavedFilterPtr>& removed, const QMap<int, int>& storedIds, const Providers& providers);
    // The edited report saved in a dialog without a list: its pin as the
    // save widget has it, under its name before the edit replaced.
    void storeEdited(const SavedFilterPtr& before, const SavedFilterPtr& edited, bool pinned,
                     const std::shared_ptr<IReportProvider>& provider);

private:
    const Services services;
    QMap<int, bool> loadedPinStates;
    QMap<int, bool> pinStates;
    // The id each report made here was created with.
    QMap<SavedFilterPtr, int> creationIds;
};

} // namespace sarvik::client

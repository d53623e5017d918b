#pragma once

#include <QList>
#include <QMap>

#include <memory>

namespace sarvik::db {
class SavedFilter;
} // namespace sarvik::db

namespace sarvik::client {

class ReportDialog;

// The dashboard pins of the report dialog's saved reports: marked in the
// dialog, stored on the dashboard only when the dialog is saved.
class SavedReportPins
{
public:
    explicit SavedReportPins(ReportDialog& dialog);

    // The pins as the dashboard has them now.
    void load();
    static bool isPinned(const ReportDialog& dialog, const std::shared_ptr<db::SavedFilter>& report);
    // After a save: the pins of the removed reports go, those of the others
    // are put again under the reports' stored names and ids.
    void store(const QList<std::shared_ptr<db::SavedFilter>>& removed, const QMap<int, int>& storedIds);
    // The edited report saved in a dialog without a list: its pin as the
    // save widget has it, under its name before the edit replaced.
    void storeEdited(const std::shared_ptr<db::SavedFilter>& before);

private:
    ReportDialog& d;
};

} // namespace sarvik::client

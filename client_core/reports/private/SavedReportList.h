#pragma once

#include <QCoreApplication>
#include <QString>

#include <memory>
#include <optional>

class QModelIndex;

namespace sarvik::db {
class SavedFilter;
} // namespace sarvik::db

namespace sarvik::client {

class ReportDialog;

namespace core {
class EntityModel;
} // namespace core

// The report dialog's column of saved reports: the model with the unsaved
// row and the stored reports changed here highlighted, the tool bar and its
// refusals, and the rows' pin buttons. Its texts are the dialog's and
// translate in the dialog's context.
class SavedReportList
{
    Q_DECLARE_TR_FUNCTIONS(sarvik::client::ReportDialog)

public:
    explicit SavedReportList(ReportDialog& dialog);

    // The batch reports of the working entity manager.
    core::EntityModel* createModel();
    // The tool bar, the list on the model and its pin buttons.
    void showList();
    std::optional<QString> deleteRefusal() const;
    std::optional<QString> revertRefusal() const;
    // Only marked: the dashboard changes when the dialog is saved.
    void setPinned(const QModelIndex& index, bool pinned);
    void refreshRow(const std::shared_ptr<db::SavedFilter>& report);

private:
    void addRowButtons();

    ReportDialog& d;
};

} // namespace sarvik::client

#pragma once

#include <QCoreApplication>
#include <QSet>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QListView;
class QModelIndex;
class QWidget;

namespace sarvik::db {
class SavedFilter;
} // namespace sarvik::db

namespace sarvik::client {

class EntityManager;
class SavedReportPins;
class SmartToolBar;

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
    using SavedFilterPtr = std::shared_ptr<db::SavedFilter>;
    using Refusal = std::function<std::optional<QString>()>;

    struct Services
    {
        // Parents the model and the buttons, and ends the connections.
        QWidget* dialog;
        // The working saved reports.
        std::shared_ptr<EntityManager> entityManager;
        // Outlives the list.
        SavedReportPins& pins;
    };
    // What the tool bar and the selection run in the dialog.
    struct Commands
    {
        std::function<void()> create;
        std::function<void()> remove;
        Refusal removeRefusal;
        std::function<void()> revert;
        Refusal revertRefusal;
        std::function<void()> selectionChanged;
    };

    // The model holds the batch reports of the working entity manager.
    explicit SavedReportList(Services services);

    core::EntityModel* model() const { return reports; }
    // The tool bar in its frame, the list on the model and its pin buttons.
    void show(QWidget* toolBarFrame, QListView* view, const Commands& commands);
    // Nothing before show.
    void updateToolBar();
    // Of the dialog's selected report.
    static std::optional<QString> deleteRefusal(const SavedFilterPtr& report, bool mayEdit, bool automated);
    std::optional<QString> revertRefusal(const SavedFilterPtr& report) const;
    // A stored report changed here is highlighted and may be reverted.
    void markChanged(const SavedFilterPtr& report);
    void forgetChange(const SavedFilterPtr& report);
    void refreshRow(const SavedFilterPtr& report);

private:
    void addRowButtons(QListView* view);
    // Only marked: the dashboard changes when the dialog is saved.
    void setPinned(const QModelIndex& index, bool pinned);

    const Services services;
    core::EntityModel* reports = nullptr;
    SmartToolBar* toolBar = nullptr;
    QSet<int> changedReportIds;
};

} // namespace sarvik::client

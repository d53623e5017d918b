#pragma once

#include "porvane_client_core_export.h"

#include <QModelIndex>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

class QLayout;

namespace qorb::common {
class AsyncTask;
} // namespace qorb::common

namespace sarvik::client {

class EntityManager;
class MasterDetailView;
class PageBase;
class PlaceholderTutorial;

namespace core {
class EntityModel;
} // namespace core

// What the random-check page and the multicard page share over their list of
// locations (readers and access zones): an icon on each row for an active and
// one for a disabled configuration, the tool button that switches every
// configuration off or on, the location kept selected across a reload, and
// the placeholder of an empty list. The texts are the page's own, translated
// in its context; so are the tests of what is configured.
class PORVANE_CLIENT_CORE_EXPORT LocationRulesPageHelper
{
public:
    using TaskPtr = std::shared_ptr<qorb::common::AsyncTask>;
    using RowRule = std::function<bool(const QModelIndex&)>;

    struct RowIcon
    {
        QString image;
        QString toolTip;
        RowRule shown;
    };

    // The switch-all button. It reads "disable all" while a configuration is
    // active and switches them all off; otherwise "enable all", all on.
    struct SwitchAll
    {
        QString disableText;
        QString enableText;
        // Why the button is refused, tested in this order.
        QString noAccess;
        QString editing;
        QString nothingConfigured;
        QString disableQuestion;
        // Empty: switching on asks nothing.
        QString enableQuestion;
        std::function<bool()> mayChange;
        std::function<bool()> isEditing;
        std::function<bool()> anyActive;
        std::function<bool()> anyConfigured;
        std::function<TaskPtr(bool activate)> activateAll;
        std::function<void()> finished;
        std::function<void(const TaskPtr& failed)> failed;
        // The page's own renameToolButton and runManaged.
        std::function<void(int id, const QString& text)> rename;
        std::function<void(const TaskPtr& task)> run;
    };

    static constexpr int SwitchAllId = 17;

    LocationRulesPageHelper(PageBase& page, SwitchAll switchAll);

    // Only for an operator who may change the configurations.
    void addSwitchAllButton();
    void updateSwitchAllButton();
    std::optional<QString> switchAllRefusal() const;
    void switchAll();

    // The icons exist only in open editors, opened as the rows are accessed.
    void addRowIcons(MasterDetailView* masters, core::EntityModel* model, const RowIcon& active,
                     const RowIcon& disabled);
    // In place of the list while it has no row; added to the layout.
    PlaceholderTutorial* addPlaceholder(QLayout* layout, MasterDetailView* masters, core::EntityModel* model,
                                        const QString& text);

    // The selected location's id and entity type, for the reload to select
    // it again; untouched while nothing is selected.
    static void grabMaster(MasterDetailView* masters, core::EntityModel* model, int& id, int& type);
    // Selects the grabbed location again, if any, and forgets it.
    static void selectGrabbed(MasterDetailView* masters, EntityManager& entities, int& id, int& type);

private:
    PageBase& page;
    SwitchAll button;
};

} // namespace sarvik::client

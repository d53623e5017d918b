#include "pages/LocationRulesPageHelper.h"

#include "delegates/IconDelegateWidget.h"
#include "delegates/WidgetStackerDelegate.h"
#include "entitymanager/EntityManager.h"
#include "masterdetail/MasterDetailView.h"
#include "models/EntityModel.h"
#include "pages/PageBase.h"
#include "selectors/PersistentEditorsOnAccess.h"
#include "text/ModalMessageBox.h"
#include "widgets/PlaceholderTutorial.h"

#include "qorb/common/AsyncTask.h"
#include "sarvik/db/AccessZone.h"
#include "sarvik/db/Reader.h"

#include <QAbstractItemView>
#include <QItemSelectionModel>
#include <QLayout>
#include <QPixmap>

namespace sarvik::client {

LocationRulesPageHelper::LocationRulesPageHelper(PageBase& page, SwitchAll switchAll)
    : page(page), button(std::move(switchAll))
{
}

void LocationRulesPageHelper::addSwitchAllButton()
{
    if (button.mayChange())
        page.addToolButton(
            SwitchAllId, button.disableText, [this] { switchAll(); }, [this] { return switchAllRefusal(); }, nullptr,
            false, {});
    updateSwitchAllButton();
}

void LocationRulesPageHelper::updateSwitchAllButton()
{
    if (page.getToolButton(SwitchAllId))
        button.rename(SwitchAllId, button.anyActive() ? button.disableText : button.enableText);
}

std::optional<QString> LocationRulesPageHelper::switchAllRefusal() const
{
    if (!button.mayChange())
        return button.noAccess;
    if (button.isEditing())
        return button.editing;
    if (!button.anyConfigured())
        return button.nothingConfigured;
    return std::nullopt;
}

void LocationRulesPageHelper::switchAll()
{
    const bool activate = !button.anyActive();
    const QString question = activate ? button.enableQuestion : button.disableQuestion;
    if (!question.isEmpty()
        && ModalMessageBox::exec({QMessageBox::Question, &page, activate ? button.enableText : button.disableText,
                                  question, QMessageBox::Yes | QMessageBox::No, QMessageBox::No})
            != QMessageBox::Yes)
        return;
    const auto task = button.activateAll(activate);
    const auto finished = button.finished;
    const auto failed = button.failed;
    task->onFinished(&page, [finished](TaskPtr) { finished(); });
    task->onFailed(&page, [failed](TaskPtr task) { failed(task); });
    button.run(task);
}

void LocationRulesPageHelper::addRowIcons(MasterDetailView* masters, core::EntityModel* model, const RowIcon& active,
                                          const RowIcon& disabled)
{
    const auto icon = [this](const RowIcon& shown) {
        auto* widget = new core::IconDelegateWidget(QPixmap(shown.image), 24, 24, &page);
        widget->setVisibilityRule(shown.shown);
        widget->setTooltip(shown.toolTip);
        return widget;
    };
    core::WidgetStackerDelegate::Items items;
    items.insert(core::WidgetStackerDelegate::Left, {});
    items.insert(core::WidgetStackerDelegate::Right, {icon(active), icon(disabled)});
    auto* delegate = new core::WidgetStackerDelegate(items, &page);
    delegate->setSizeHint(QSize(200, 42));
    QAbstractItemView* list = masters->getMastersView();
    list->setItemDelegateForColumn(0, delegate);
    core::openEditorsOnAccess(list, model);
}

PlaceholderTutorial* LocationRulesPageHelper::addPlaceholder(QLayout* layout, MasterDetailView* masters,
                                                             core::EntityModel* model, const QString& text)
{
    auto* placeholder = new PlaceholderTutorial(
        &page, text, QString(), masters, [model] { return model->rowCount() < 1; }, true);
    layout->addWidget(placeholder);
    placeholder->notifyDataChanged();
    return placeholder;
}

void LocationRulesPageHelper::grabMaster(MasterDetailView* masters, core::EntityModel* model, int& id, int& type)
{
    const QModelIndexList selected = masters->getMastersView()->selectionModel()->selectedIndexes();
    if (selected.isEmpty())
        return;
    const auto entity = model->getEntity(selected.first());
    id = entity ? entity->getId() : 0;
    type = entity ? int(entity->getType()) : 0;
}

void LocationRulesPageHelper::selectGrabbed(MasterDetailView* masters, EntityManager& entities, int& id, int& type)
{
    if (id == 0 || type == 0)
        return;
    std::shared_ptr<db::Entity> master;
    if (type == int(db::EntityType::Reader))
        master = entities.getById<db::Reader>(id, common::EntityQueryMethod::Current);
    else
        master = entities.getById<db::AccessZone>(id, common::EntityQueryMethod::Current);
    masters->selectMaster(master);
    id = 0;
    type = 0;
}

} // namespace sarvik::client

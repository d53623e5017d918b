/*
 * Places a user icon in a cell and shows that row's user card on hover. isWidgetVisible decides
 * whether the row has a user, and the event filter that createWidget installs on the icon asks it
 * again before reacting. The model type selects the source of the card: the User entity itself, or
 * separate roles holding its fields.
 */
#include "delegates/UserCardIconDelegateWidget.h"

#include "helpers/GenericEventFilter.h"
#include "models/CustomRoles.h"
#include "models/EntityModel.h"
#include "widgets/UserCard.h"

#include "sarvik/db/User.h"

#include <QEvent>

namespace sarvik::client::core {

namespace {

constexpr int IconSize = 20;

std::shared_ptr<db::User> userOfRow(const QModelIndex& index)
{
    // The cast looks at the index's own model, so an index of a proxy model over an EntityModel
    // counts as no user.
    const auto* model = qobject_cast<const EntityModel*>(index.model());
    if (!model)
        return nullptr;
    const std::shared_ptr<db::Entity> entity = model->getEntity(index);
    if (!entity || entity->getType() != db::EntityType::User)
        return nullptr;
    return std::dynamic_pointer_cast<db::User>(entity);
}

bool holds(const QModelIndex& index, int role)
{
    const QVariant value = index.data(role);
    return value.isValid() && !value.isNull();
}

} // namespace

UserCardIconDelegateWidget::UserCardIconDelegateWidget(ModelType modelType, QObject* parent)
    : IconDelegateWidget(QPixmap(QStringLiteral(":/images/common-icons/blue-user.png")),
                         QPixmap(QStringLiteral(":/images/common-icons/blue-user_hover.png")), IconSize, IconSize,
                         parent),
      modelType(modelType)
{
}

UserCardIconDelegateWidget::~UserCardIconDelegateWidget() = default;

bool UserCardIconDelegateWidget::isWidgetVisible(const QModelIndex& index) const
{
    switch (modelType) {
    case EntityItems:
        return userOfRow(index) != nullptr;
    case UserCardRoles:
        // Name and id are required; group, department and company may be missing and then reach
        // the card as empty strings.
        return holds(index, UserCardNameRole) && holds(index, UserCardUserIdRole);
    }
    return false;
}

void UserCardIconDelegateWidget::showCard(const QModelIndex& index) const
{
    if (modelType == EntityItems) {
        UserCard::showUserCard(userOfRow(index));
        return;
    }
    UserCard::showUserCard(index.data(UserCardUserIdRole).toInt(), index.data(UserCardNameRole).toString(),
                           index.data(UserCardAccessGroupRole).toString(),
                           index.data(UserCardDepartmentRole).toString(), index.data(UserCardCompanyRole).toString());
}

QWidget* UserCardIconDelegateWidget::createWidget(QWidget* parent, const QStyleOptionViewItem& option,
                                                  const QModelIndex& index) const
{
    QWidget* label = IconDelegateWidget::createWidget(parent, option, index);
    // Once the row is removed this index turns invalid, isWidgetVisible returns false and the
    // filter does nothing.
    const QPersistentModelIndex cell(index);
    auto* cardFilter = new GenericEventFilter(
        [this, cell](QObject*, QEvent* event) {
            if (!isWidgetVisible(cell))
                return false;
            if (event->type() == QEvent::ToolTip)
                showCard(cell);
            else if (event->type() == QEvent::Leave)
                UserCard::hideUserCard();
            // The event is only watched: false lets the label handle it as usual.
            return false;
        },
        label);
    label->installEventFilter(cardFilter);
    return label;
}

} // namespace sarvik::client::core

/*
 * Builds a cell's editor from the model's roles: a container with a user icon at its right edge.
 * The id and texts are read once, when the editor is made, so later model changes do not reach an
 * existing icon.
 */
#include "widgets/UserCardDelegate.h"

#include "models/CustomRoles.h"
#include "widgets/UserCardIcon.h"

#include <QHBoxLayout>
#include <QSpacerItem>

namespace sarvik::client {

// The header spells this role out as a number; the build stops if the two drift apart.
static_assert(UserCardDelegate::userCardRole == UserCardUserIdRole, "the user id's role");

UserCardDelegate::UserCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void UserCardDelegate::setFetchUserID(const FetchUserId& fetch)
{
    fetchUserID = fetch;
}

QWidget* UserCardDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const QVariant user = index.data(userCardRole);
    // Even with a fetch function set, a cell without a value here gets no editor.
    if (user.isNull())
        return nullptr;
    // The cell names its user by id (or the fetch function does) and carries
    // the card's texts; without a name of its own the cell's text is the name.
    const int userId = fetchUserID ? fetchUserID(parent, option, index) : user.toInt();
    const QVariant cardName = index.data(UserCardNameRole);
    const QString name = cardName.isNull() ? index.data(Qt::DisplayRole).toString() : cardName.toString();
    const auto text = [&index](int role) { return index.data(role).toString(); };
    // The parent owns the container, which owns the layout and icon.
    auto* container = new QWidget(parent);
    container->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    // Takes up the spare width, which keeps the icon at the right.
    layout->addItem(new QSpacerItem(0, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    layout->addWidget(new UserCardIcon(userId, name, text(UserCardAccessGroupRole), text(UserCardDepartmentRole),
                                       text(UserCardCompanyRole), container),
                      0, Qt::AlignRight | Qt::AlignVCenter);
    return container;
}

} // namespace sarvik::client

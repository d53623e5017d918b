#include "widgets/UserCardDelegate.h"

#include "widgets/UserCardIcon.h"

#include <QHBoxLayout>
#include <QSpacerItem>

namespace sarvik::client {

UserCardDelegate::UserCardDelegate(QObject* parent) : QStyledItemDelegate(parent) {}

void UserCardDelegate::setFetchUserID(const FetchUserId& fetch)
{
    fetchUserID = fetch;
}

QWidget* UserCardDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                        const QModelIndex& index) const
{
    const QVariant user = index.data(userCardRole);
    if (user.isNull())
        return nullptr;
    // The cell names its user by id (or the fetch function does) and shows
    // the user's name as its text.
    const int userId = fetchUserID ? fetchUserID(parent, option, index) : user.toInt();
    const QString name = index.data(Qt::DisplayRole).toString();
    auto* container = new QWidget(parent);
    container->setSizePolicy(QSizePolicy::Minimum, QSizePolicy::Minimum);
    auto* layout = new QHBoxLayout(container);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(4);
    layout->addItem(new QSpacerItem(0, 20, QSizePolicy::MinimumExpanding, QSizePolicy::Minimum));
    layout->addWidget(new UserCardIcon(userId, name, QString(), QString(), QString(), container), 0,
                      Qt::AlignRight | Qt::AlignVCenter);
    return container;
}

} // namespace sarvik::client

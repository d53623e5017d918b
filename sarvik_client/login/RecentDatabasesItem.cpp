/*
 * Fills and runs one row of the recent connections list. setDatabaseNode stores a connection and
 * derives the visible labels, the accessible names and the icon from it, and the buttons, menu
 * actions and slots later work on that stored copy. The row opens, removes and shows nothing
 * itself: it emits connectMe, deleteMe or showInShell and leaves the act to whoever is connected.
 * Only the remove button asks a question first, through confirmRemoval.
 */
#include "login/RecentDatabasesItem.h"

#include "ui_RecentDatabasesItem.h"

#include "text/ModalMessageBox.h"

#include "sarvik/common/DatabaseHelper.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QFileInfo>
#include <QIcon>
#include <QMenu>

namespace sarvik::client {

namespace {
constexpr int iconSize = 40;

// The state of a row before setDatabaseNode: a type that has neither a caption nor an icon there.
common::DatabaseNode emptyNode()
{
    common::DatabaseNode empty;
    empty.type_ = common::DatabaseType::Empty;
    empty.connectionMode_ = common::ConnectionMode::None;
    return empty;
}

// What follows the last "/"; the whole text without one.
QString lastPart(const QString& location)
{
    // split gives at least one part, even for an empty text, so constLast has something to return.
    // "/data/main.db" gives "main.db", and a text ending in "/" gives an empty part.
    return location.split(QLatin1Char('/')).constLast();
}

// The two-argument arg fills %1 with the margin and both %2 with the icon, so "operation-delete"
// needs two resources: operation-delete.svg and, for the hover state, operation-delete-white.svg.
QString buttonStyle(const QString& icon, const QString& margin)
{
    return QStringLiteral("QPushButton { margin: %1; padding: 0; min-width: 20px; max-width: 20px; min-height: 20px; "
                          "max-height: 20px; background-image: url(:/images/common-icons/%2.svg); "
                          "background-repeat: no-repeat; background-position: center; }"
                          "QPushButton:hover { background-image: url(:/images/common-icons/%2-white.svg); }")
        .arg(margin, icon);
}
} // namespace

RecentDatabasesItem::RecentDatabasesItem()
    : ui(new Ui::RecentDatabasesItem), node(emptyNode()),
      openFileLocationAction(new QAction(tr("Open file location"), this)),
      removeAction(new QAction(tr("Remove from list"), this))
{
    ui->setupUi(this);
    // The lambdas read node when the action fires, not now, so they work on whatever
    // setDatabaseNode has stored by then.
    connect(openFileLocationAction, &QAction::triggered, this, [this] { emit showInShell(node.path_); });
    ui->removeDbItemButton->setStyleSheet(buttonStyle(QStringLiteral("operation-delete"), QStringLiteral("0")));
    ui->selectDbItemButton->setStyleSheet(buttonStyle(QStringLiteral("operation-accept"), QStringLiteral("0 8px")));
    connect(ui->removeDbItemButton, &QPushButton::clicked, this, &RecentDatabasesItem::confirmRemoval);
    connect(ui->selectDbItemButton, &QPushButton::clicked, this, &RecentDatabasesItem::doConnect);
    connect(removeAction, &QAction::triggered, this, [this] { emit deleteMe(node); });
}

RecentDatabasesItem::~RecentDatabasesItem()
{
    delete ui;
}

// SQLite rows show the file name, PostgreSQL rows user@host/database: user "anna", path "srv1" and
// database "doors" give "anna@srv1/doors". With another type the node is stored, but the method
// returns before it touches tooltip, names or icon.
void RecentDatabasesItem::setDatabaseNode(const common::DatabaseNode& newNode)
{
    node = newNode;
    QString icon;
    switch (node.type_) {
    case common::DatabaseType::SQLite3:
        ui->connectionLabel->setText(isUncreatedDefault(node) ? tr("%1 (will be created)").arg(lastPart(node.path_))
                                                              : lastPart(node.path_));
        icon = QStringLiteral(":/images/sqlite.svg");
        break;
    case common::DatabaseType::PostgreSQL:
        ui->connectionLabel->setText(node.username_ + QLatin1Char('@') + lastPart(node.path_) + QLatin1Char('/')
                                     + node.databaseName_);
        icon = QStringLiteral(":/images/postgre.svg");
        break;
    default:
        return;
    }
    setToolTip(node.path_);
    // The accessible names below read the labels back, so both labels must have their text before
    // them.
    ui->nameLabel->setText(shownName(node));
    ui->nameLabel->setAccessibleName(tr("Connection name: %1").arg(ui->nameLabel->text()));
    ui->connectionLabel->setAccessibleName(tr("Database: %1").arg(ui->connectionLabel->text()));
    ui->connectionLabel->setAccessibleDescription(node.path_);
    ui->removeDbItemButton->setAccessibleName(tr("Remove %1").arg(ui->nameLabel->text()));
    ui->selectDbItemButton->setAccessibleName(tr("Connect to %1").arg(ui->nameLabel->text()));
    // Read as the list's child after its rows, with the buttons inside.
    setAccessibleName(accessibleText());
    auto* picture = new QLabel(this);
    picture->setObjectName(QStringLiteral("kindIcon"));
    picture->setFixedSize(iconSize, iconSize);
    picture->setPixmap(QIcon(icon).pixmap(iconSize, iconSize));
    ui->iconContainer->addWidget(picture);
    layout()->invalidate();
}

QString RecentDatabasesItem::accessibleText() const
{
    return ui->nameLabel->text() + QStringLiteral(", ") + ui->connectionLabel->text();
}

bool RecentDatabasesItem::isUncreatedDefault(const common::DatabaseNode& node)
{
    // The disk is asked last, and only for the default path. The answer holds for the moment of
    // the call: once the file exists the same node gives false.
    return node.type_ == common::DatabaseType::SQLite3 && node.path_ == common::DatabaseHelper::defaultDatabasePath()
        && !QFileInfo::exists(node.path_);
}

QString RecentDatabasesItem::shownName(const common::DatabaseNode& node)
{
    // Saved in English, whatever the language of the session that saved it.
    if (node.name_ == common::DatabaseHelper::defaultDatabaseConnection().name_)
        return tr("Local database");
    return node.name_;
}

common::DatabaseNode RecentDatabasesItem::getDatabaseNode() const
{
    return node;
}

void RecentDatabasesItem::doConnect()
{
    // The signal carries the whole node, so the receiver needs no access to the row.
    emit connectMe(node);
}

QList<QAction*> RecentDatabasesItem::contextActions() const
{
    // Only a file has a folder to open; a server's host is no path.
    if (node.type_ == common::DatabaseType::SQLite3)
        return {openFileLocationAction, removeAction};
    return {removeAction};
}

void RecentDatabasesItem::contextMenuEvent(QContextMenuEvent* event)
{
    // The menu lives for this call only, as exec returns once it has closed. The actions belong to
    // the row, and addActions leaves them there for the next menu.
    QMenu menu(this);
    menu.addActions(contextActions());
    menu.exec(event->globalPos());
}

void RecentDatabasesItem::confirmRemoval()
{
    const auto answer = ModalMessageBox::exec({QMessageBox::Warning, this, tr("Remove item"),
                                               tr("Are you sure you want to remove this item?"),
                                               QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton});
    // Any answer other than Yes leaves the row as it is.
    if (answer == QMessageBox::Yes)
        emit deleteMe(node);
}

} // namespace sarvik::client

#pragma once

#include "sarvik/common/dto/DatabaseNode.h"

#include <QWidget>

class QAction;

namespace sarvik::client {

namespace Ui {
class RecentDatabasesItem;
}

// One saved connection in the log-in window's list: its kind's icon, name
// and a short description, with remove and connect buttons and a context
// menu.
class RecentDatabasesItem : public QWidget
{
    Q_OBJECT

public:
    RecentDatabasesItem();
    ~RecentDatabasesItem() override;

    void setDatabaseNode(const common::DatabaseNode& node);
    common::DatabaseNode getDatabaseNode() const;
    // The name and the description, as the row shows them.
    QString accessibleText() const;
    // What the context menu offers.
    QList<QAction*> contextActions() const;

    // The default database before its first use: connecting creates it.
    static bool isUncreatedDefault(const common::DatabaseNode& node);
    // The entry's name as shown; the default's in the session's language.
    static QString shownName(const common::DatabaseNode& node);

signals:
    void deleteMe(sarvik::common::DatabaseNode node);
    void showInShell(QString path);
    void connectMe(sarvik::common::DatabaseNode node);

public slots:
    void doConnect();

protected:
    void contextMenuEvent(QContextMenuEvent* event) override;

private:
    void confirmRemoval();

    Ui::RecentDatabasesItem* const ui;
    common::DatabaseNode node;
    QAction* const openFileLocationAction;
    QAction* const removeAction;
};

} // namespace sarvik::client

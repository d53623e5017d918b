#pragma once

#include "porvane_client_core_export.h"

#include <QAbstractItemModel>
#include <QList>
#include <QMetaType>
#include <QString>

#include <optional>
#include <typeindex>

class QLineEdit;

Q_DECLARE_METATYPE(std::optional<std::type_index>)

namespace sarvik::client {

// One row per page of the menu registry, scored against the text of a
// search field by a bounded fuzzy match: 0 is best, maxValue and above
// never matches. The rows are fixed when the model is built.
class PORVANE_CLIENT_CORE_EXPORT SettingsFinderModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        SearchKeyRole = Qt::UserRole + 1,
        TitleRole = Qt::UserRole + 2,
        PageRole = Qt::UserRole + 3,
        ScoreRole = Qt::UserRole + 4,
        SortScoreRole = Qt::UserRole + 5,
        PatternLengthRole = Qt::UserRole + 6,
    };

    static const int maxValue;

    explicit SettingsFinderModel(QObject* parent = nullptr);
    ~SettingsFinderModel() override;

    // The page's registered name as the operator reads it.
    static QString titleOf(std::type_index page);

    // Rescores the rows whenever the operator edits the field's text.
    void setAndConnectLineEdit(QLineEdit* lineEdit);

    QModelIndex index(int row, int column, const QModelIndex& parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = QModelIndex()) const override;
    int columnCount(const QModelIndex& parent = QModelIndex()) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;

private:
    struct SettingsEntry
    {
        QString title;
        QString searchKey;
        std::type_index page;
        int score;
    };

    void patternChanged();
    int scoreOf(const SettingsEntry& entry) const;

    QList<SettingsEntry> entries;
    QString pattern;
    QLineEdit* lineEdit = nullptr;
    QMetaObject::Connection connection;
};

} // namespace sarvik::client

#pragma once

#include "porvane_client_core_export.h"

#include <QAbstractItemModel>
#include <QFutureWatcher>
#include <QList>
#include <QMetaType>
#include <QString>
#include <QTimer>
#include <QVector>

#include <optional>
#include <typeindex>

class QLineEdit;

Q_DECLARE_METATYPE(std::optional<std::type_index>)

namespace sarvik::client {

// One row per page of the menu registry, scored against the text of a
// search field by a bounded fuzzy match: 0 is best, maxValue and above
// never matches. The rows are fixed when the model is built; the scoring
// runs on the thread pool and its results reach the rows on this thread.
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
    // Blocks until the scores of the last edit are in and shown; for a
    // choice that cannot wait for the next refresh (Return).
    void waitForScores();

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

    static const int minMatch;
    static const int maxBeginingMissmatch;
    static const int maxError;
    static const int patternMatchesButNotTheBegining;
    static const int patternAdditionalCharWeight;
    static const int patternMissmatchedCharWeight;
    static const int patternMissingCharWeight;
    static const int patternAditionalStartCharWeight;
    static const int patternAditionalEndCharWeight;
    static const int patternReversedCharWeight;

    static int match(const QString& pattern, const QString& title, int p, int t, int start, int matched, int cost,
                     int bound, int edits);
    static int scoreOf(const QString& pattern, const SettingsEntry& entry);

    void patternChanged();
    void recalculate();
    void takeResults(int begin, int end);
    void refresh();
    void finish();

    QList<SettingsEntry> entries;
    // The pattern being scored, and the one whose scores the rows show.
    QString pattern;
    QString shownPattern;
    QLineEdit* lineEdit = nullptr;
    QMetaObject::Connection connection;
    QTimer refreshTimer;
    QFutureWatcher<int> computation;
    // Results in from the workers but not yet shown; -1 for none.
    QVector<int> arrived;
};

} // namespace sarvik::client

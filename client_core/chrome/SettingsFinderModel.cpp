#include "chrome/SettingsFinderModel.h"

#include "helpers/TranslatorHelper.h"
#include "ui/MenuRegistry.h"

#include <QCoreApplication>
#include <QLineEdit>
#include <QtConcurrent>

#include <algorithm>
#include <functional>

namespace sarvik::client {

namespace {

QString searchKeyOf(const QString& text)
{
    return TranslatorHelper::removeAccents(text).toLower();
}

// Edits beyond the matched characters cost more, up to 2.
int penalty(int edits, int matched)
{
    return std::clamp(edits - matched, 0, 2);
}

const int refreshInterval = 250;

} // namespace

const int SettingsFinderModel::maxValue = 5;
const int SettingsFinderModel::minMatch = 2;
const int SettingsFinderModel::maxBeginingMissmatch = 1;
const int SettingsFinderModel::maxError = 1000000;
const int SettingsFinderModel::patternMatchesButNotTheBegining = 0;
const int SettingsFinderModel::patternAdditionalCharWeight = 1;
const int SettingsFinderModel::patternMissmatchedCharWeight = 1;
const int SettingsFinderModel::patternMissingCharWeight = 1;
const int SettingsFinderModel::patternAditionalStartCharWeight = 3;
const int SettingsFinderModel::patternAditionalEndCharWeight = 1;
const int SettingsFinderModel::patternReversedCharWeight = 1;

SettingsFinderModel::SettingsFinderModel(QObject* parent) : QAbstractItemModel(parent)
{
    qRegisterMetaType<std::optional<std::type_index>>("qorb::optional<std::type_index>");
    for (const std::type_index& menu : core::MenuRegistry::getMainMenus()) {
        for (const std::type_index& page : core::MenuRegistry::getSubMenus(menu)) {
            const QString title = titleOf(page);
            entries.append({title, searchKeyOf(title), page, maxError});
        }
    }
    refreshTimer.setInterval(refreshInterval);
    connect(&refreshTimer, &QTimer::timeout, this, &SettingsFinderModel::refresh);
    connect(&computation, &QFutureWatcherBase::resultsReadyAt, this, &SettingsFinderModel::takeResults);
    connect(&computation, &QFutureWatcherBase::finished, this, &SettingsFinderModel::finish);
}

SettingsFinderModel::~SettingsFinderModel()
{
    disconnect(connection);
    computation.disconnect(this);
    computation.cancel();
    computation.waitForFinished();
}

QString SettingsFinderModel::titleOf(std::type_index page)
{
    return QCoreApplication::translate("MenuRegistry",
                                       core::MenuRegistry::getSubMenuData(page).name.toUtf8().constData());
}

void SettingsFinderModel::setAndConnectLineEdit(QLineEdit* edit)
{
    if (lineEdit)
        disconnect(connection);
    lineEdit = edit;
    if (lineEdit)
        connection = connect(lineEdit, &QLineEdit::textEdited, this, &SettingsFinderModel::patternChanged);
}

void SettingsFinderModel::patternChanged()
{
    // A run of an older text is of no use any more.
    if (computation.isRunning()) {
        computation.cancel();
        computation.waitForFinished();
    }
    pattern = searchKeyOf(lineEdit->text());
    recalculate();
}

// The workers read copies and write nothing shared: their results are taken
// over on this thread, so the rows never change under a reading view.
void SettingsFinderModel::recalculate()
{
    arrived.fill(-1, entries.size());
    const QString scored = pattern;
    const std::function<int(const SettingsEntry&)> score = [scored](const SettingsEntry& entry) {
        return scoreOf(scored, entry);
    };
    computation.setFuture(QtConcurrent::mapped(entries, score));
    refreshTimer.start();
}

void SettingsFinderModel::takeResults(int begin, int end)
{
    for (int i = begin; i < end && i < arrived.size(); ++i)
        arrived[i] = computation.resultAt(i);
}

// Shows what has arrived: a long run appears piece by piece.
void SettingsFinderModel::refresh()
{
    const bool pending = std::any_of(arrived.cbegin(), arrived.cend(), [](int score) { return score >= 0; });
    if (!pending && shownPattern == pattern)
        return;
    beginResetModel();
    for (int i = 0; i < arrived.size(); ++i) {
        if (arrived.at(i) >= 0)
            entries[i].score = arrived.at(i);
    }
    arrived.fill(-1);
    shownPattern = pattern;
    endResetModel();
}

void SettingsFinderModel::finish()
{
    if (computation.isCanceled())
        return;
    refreshTimer.stop();
    refresh();
}

void SettingsFinderModel::waitForScores()
{
    if (!refreshTimer.isActive())
        return;
    computation.waitForFinished();
    takeResults(0, computation.future().resultCount());
    finish();
}

int SettingsFinderModel::scoreOf(const QString& pattern, const SettingsEntry& entry)
{
    if (entry.title.isEmpty() && entry.searchKey.isEmpty())
        return 0;
    if (pattern.isEmpty())
        return maxError;
    if (pattern.size() == 1)
        return entry.searchKey.contains(pattern) ? 0 : maxError;
    return match(pattern, QCoreApplication::translate("MenuRegistry", entry.title.toUtf8().constData()), 0, 0,
                 maxBeginingMissmatch, 0, 0, maxError, 0);
}

// A bounded depth-first edit search of pattern against title. The cost
// bound and the best result so far cut branches: a pruned branch answers
// its own cost, so a hopeless text scores above maxValue.
int SettingsFinderModel::match(const QString& pattern, const QString& title, int p, int t, int start, int matched,
                               int cost, int bound, int edits)
{
    if (cost > maxValue || cost >= bound)
        return cost;
    const int patternLeft = pattern.size() - p;
    if (t == title.size()) {
        if (matched < minMatch)
            return maxError;
        return cost + patternLeft * patternAditionalEndCharWeight;
    }
    if (patternLeft == 0)
        return matched < minMatch ? maxError : cost;
    const bool atStart = matched == 0 && start > 0;
    const auto next = [&](int dp, int dt, int s, int m, int c, int b) {
        return match(pattern, title, p + dp, t + dt, s, m, c, b, edits + 1);
    };
    int best = maxError;
    if (pattern[p] == title[t]) {
        const int r = match(pattern, title, p + 1, t + 1, 0, matched + 1, cost, maxError, edits);
        if (r == 0)
            return 0;
        best = std::min(r, maxError);
    }
    if (atStart) {
        const int r = match(pattern, title, p, t + 1, start, 0, cost + patternMatchesButNotTheBegining, best, edits);
        if (r == 0)
            return 0;
        best = std::min(best, r);
    } else {
        best =
            std::min(best, next(0, 1, 0, matched, cost + patternAdditionalCharWeight + penalty(edits, matched), best));
    }
    const int base = cost + penalty(edits, matched);
    best = std::min(best, next(1, 1, 0, matched, base + patternMissmatchedCharWeight, best));
    best = std::min(best, next(1, 0, 0, matched, base + patternMissingCharWeight, best));
    if (atStart)
        best = std::min(best, next(1, 0, start - 1, 0, base + patternAditionalStartCharWeight, best));
    if (patternLeft >= 2 && t + 1 < title.size() && pattern[p + 1] == title[t] && pattern[p] == title[t + 1])
        best = std::min(best, next(2, 2, 0, matched, base + patternReversedCharWeight, best));
    return best;
}

QModelIndex SettingsFinderModel::index(int row, int column, const QModelIndex& parent) const
{
    if (parent.isValid() || row < 0 || row >= entries.size() || column != 0)
        return {};
    return createIndex(row, column);
}

QModelIndex SettingsFinderModel::parent(const QModelIndex&) const
{
    return {};
}

int SettingsFinderModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : entries.size();
}

int SettingsFinderModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : 1;
}

QVariant SettingsFinderModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.model() != this || index.row() < 0 || index.row() >= entries.size())
        return {};
    const SettingsEntry& entry = entries.at(index.row());
    switch (role) {
    case Qt::DisplayRole:
    case TitleRole:
        return entry.title;
    case SearchKeyRole:
        return entry.searchKey;
    case PageRole:
        return QVariant::fromValue(std::optional<std::type_index>(entry.page));
    case ScoreRole:
        return entry.score;
    case SortScoreRole:
        return entry.title.isEmpty() && entry.searchKey.isEmpty() ? entry.score + maxError : entry.score;
    case PatternLengthRole:
        return shownPattern.size();
    default:
        return {};
    }
}

} // namespace sarvik::client

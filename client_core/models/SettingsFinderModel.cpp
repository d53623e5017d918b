/*
 * Builds one row per menu page at construction and rescores them all whenever the connected search
 * field is edited. The typed text is folded to a search key; scoreOf() settles blank rows and
 * patterns of up to one character itself and hands longer ones to Matcher, a recursive edit search
 * that returns the cheapest cost it finds. Lower scores are better, and maxError stands for no
 * match. Scores leave through data() under roles of their own, so filtering and sorting can be
 * done outside the model.
 */
#include "models/SettingsFinderModel.h"

#include "ui/MenuRegistry.h"

#include <QCoreApplication>
#include <QLineEdit>

#include <algorithm>

namespace sarvik::client {

namespace {

// A finished alignment with fewer equal characters than this answers maxError, however low its
// cost.
const int minMatch = 2;
const int maxBeginingMissmatch = 1;
const int maxError = 1000000;
const int patternMatchesButNotTheBegining = 0;
const int patternAdditionalCharWeight = 1;
const int patternMissmatchedCharWeight = 1;
const int patternMissingCharWeight = 1;
const int patternAditionalStartCharWeight = 3;
const int patternAditionalEndCharWeight = 1;
const int patternReversedCharWeight = 1;

// Form D splits an accented letter into its base letter and combining marks, and the marks are
// dropped: "É" becomes "e". A letter without a decomposition is only lowered.
QString searchKeyOf(const QString& text)
{
    QString key;
    for (const QChar c : text.normalized(QString::NormalizationForm_D)) {
        if (c.category() != QChar::Mark_NonSpacing)
            key += c;
    }
    return key.toLower();
}

// A bounded depth-first edit search of pattern against title. The cost
// bound and the best result so far cut branches: a pruned branch answers
// its own cost, so a hopeless text scores above maxValue.
class Matcher
{
public:
    Matcher(const QString& pattern, const QString& title) : pattern(pattern), title(title) {}

    // Tries the ways to consume the next pattern and title characters and keeps the cheapest in
    // best, which also bounds the branches tried after it. matched counts equal characters and
    // edits the paid steps so far; both feed penalty(). Each call advances p, t or both, so the
    // recursion ends.
    int match(int p, int t, int start, int matched, int cost, int bound, int edits) const
    {
        // A cost equal to the bound is cut too, since a tie cannot lower the caller's minimum.
        if (cost > SettingsFinderModel::maxValue || cost >= bound)
            return cost;
        const int patternLeft = pattern.size() - p;
        if (t == title.size()) {
            if (matched < minMatch)
                return maxError;
            // Pattern characters beyond the title's end cost 1 each: "abcd" against "abc" scores
            // 1.
            return cost + patternLeft * patternAditionalEndCharWeight;
        }
        // What is left of the title is free once the pattern is used up.
        if (patternLeft == 0)
            return matched < minMatch ? maxError : cost;
        const bool atStart = matched == 0 && start > 0;
        int best = maxError;
        if (pattern[p] == title[t]) {
            const int r = match(p + 1, t + 1, 0, matched + 1, cost, maxError, edits);
            if (r == 0)
                return 0;
            best = std::min(r, maxError);
        }
        // Before the first match, title characters are skipped at no cost: "abc" against "xabcd"
        // passes over the x and scores 0. After a match a skip is a paid edit.
        if (atStart) {
            const int r = match(p, t + 1, start, 0, cost + patternMatchesButNotTheBegining, best, edits);
            if (r == 0)
                return 0;
            best = std::min(best, r);
        } else {
            best = std::min(best, match(p, t + 1, 0, matched,
                                        cost + patternAdditionalCharWeight + penalty(edits, matched), best, edits + 1));
        }
        // With one match and two edits behind it, the next edit costs 1 + 1 = 2.
        const int base = cost + penalty(edits, matched);
        best = std::min(best, match(p + 1, t + 1, 0, matched, base + patternMissmatchedCharWeight, best, edits + 1));
        best = std::min(best, match(p + 1, t, 0, matched, base + patternMissingCharWeight, best, edits + 1));
        if (atStart)
            best = std::min(best,
                            match(p + 1, t, start - 1, 0, base + patternAditionalStartCharWeight, best, edits + 1));
        // Two swapped neighbours count as one edit: "tset" against "test" costs 1 here, where two
        // mismatches would cost 2. The pair does not add to matched.
        if (patternLeft >= 2 && t + 1 < title.size() && pattern[p + 1] == title[t] && pattern[p] == title[t + 1])
            best = std::min(best, match(p + 2, t + 2, 0, matched, base + patternReversedCharWeight, best, edits + 1));
        return best;
    }

private:
    // Edits beyond the matched characters cost more, up to 2.
    static int penalty(int edits, int matched) { return std::clamp(edits - matched, 0, 2); }

    // References, so both strings must outlive the matcher; scoreOf() uses it only as a temporary.
    const QString& pattern;
    const QString& title;
};

} // namespace

const int SettingsFinderModel::maxValue = 5;

SettingsFinderModel::SettingsFinderModel(QObject* parent) : QAbstractItemModel(parent)
{
    qRegisterMetaType<std::optional<std::type_index>>("qorb::optional<std::type_index>");
    for (const std::type_index& menu : core::MenuRegistry::getMainMenus()) {
        for (const std::type_index& page : core::MenuRegistry::getSubMenus(menu)) {
            const QString title = titleOf(page);
            entries.append({title, searchKeyOf(title), page, maxError});
        }
    }
}

SettingsFinderModel::~SettingsFinderModel()
{
    disconnect(connection);
}

QString SettingsFinderModel::titleOf(std::type_index page)
{
    return QCoreApplication::translate("MenuRegistry", core::MenuRegistry::getSubMenuData(page).name.toUtf8().constData());
}

void SettingsFinderModel::setAndConnectLineEdit(QLineEdit* edit)
{
    // Without this the previous field would go on triggering rescoring. Passing null just
    // detaches.
    if (lineEdit)
        disconnect(connection);
    lineEdit = edit;
    // textEdited fires for the user's edits only; a setText() on the field leaves the scores as
    // they are.
    if (lineEdit)
        connection = connect(lineEdit, &QLineEdit::textEdited, this, &SettingsFinderModel::patternChanged);
}

// The rows are few (one per page), so they are scored at once.
void SettingsFinderModel::patternChanged()
{
    beginResetModel();
    pattern = searchKeyOf(lineEdit->text());
    for (SettingsEntry& entry : entries)
        entry.score = scoreOf(entry);
    endResetModel();
}

int SettingsFinderModel::scoreOf(const SettingsEntry& entry) const
{
    // A blank row matches whatever is typed; SortScoreRole moves it behind the real matches.
    if (entry.title.isEmpty() && entry.searchKey.isEmpty())
        return 0;
    if (pattern.isEmpty())
        return maxError;
    // Matcher demands two equal characters and would reject a single one, so containment decides.
    if (pattern.size() == 1)
        return entry.searchKey.contains(pattern) ? 0 : maxError;
    return Matcher(pattern, entry.title).match(0, 0, maxBeginingMissmatch, 0, 0, maxError, 0);
}

QModelIndex SettingsFinderModel::index(int row, int column, const QModelIndex&) const
{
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

int SettingsFinderModel::columnCount(const QModelIndex&) const
{
    return 1;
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
        // std::type_index has no default constructor, so it travels in an optional; readers must
        // ask the variant for that same type.
        return QVariant::fromValue(std::optional<std::type_index>(entry.page));
    case ScoreRole:
        return entry.score;
    case SortScoreRole:
        // A blank row scored 0 sorts as 1000000, after each real match in ascending order.
        return entry.title.isEmpty() && entry.searchKey.isEmpty() ? entry.score + maxError : entry.score;
    case PatternLengthRole:
        return pattern.size();
    default:
        return {};
    }
}

} // namespace sarvik::client

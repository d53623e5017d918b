/*
 * Expands the directives in style sheet text in a left-to-right scan. process records the file as
 * taken and hands its text to processText, which goes from one "$" to the next, copies the plain
 * text between them and lets a handler for the directive move the scan's position past what it
 * consumed. Includes and one-line conditions scan their own text through nested, one level deeper.
 * All these scans share the variable table, the taken files, the depth and the count of characters
 * written, while the block counters belong to a single scan.
 */
#include "session/StylesheetPreprocessor.h"

#include "CoreLogging.h"

#include <QDebug>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace sarvik::client::core {

namespace {

// None of these is the beginning of another, so a "$" matches at most one of them.
const QLatin1String includeKeyword("$include");
const QLatin1String defineKeyword("$define");
const QLatin1String referenceKeyword("$<");
const QLatin1String ifKeyword("$if");
const QLatin1String closeKeyword("$}");

void warn(const QString& text)
{
    qCWarning(lcPorvaneCore).noquote() << "[STYLE]" << text;
}

QString nonexistentVariable(const QString& name)
{
    return QStringLiteral("Extended dynamic stylesheet warning: nonexistent variable referenced (%1)").arg(name);
}

// The position of c at or after from, or the text's end when there is none.
int findOrEnd(const QString& text, QChar c, int from)
{
    // Giving the end instead of -1 lets an unclosed "<name" run to the end of the text without a
    // separate case in the callers.
    const int found = text.indexOf(c, from);
    return found < 0 ? text.size() : found;
}

// Where the next line starts; the text's end for the last line.
int nextLine(const QString& text, int from)
{
    return qMin(findOrEnd(text, QLatin1Char('\n'), from) + 1, text.size());
}

} // namespace

// The state of one pass over one text. It refers to the path and the text without copying them, so
// both must outlive it.
struct StylesheetPreprocessor::Scan
{
    const QString& filePath;
    const QString& text;
    // Just after the last consumed character.
    int pos = 0;
    // Open blocks whose condition failed, or that lie inside such a block.
    int skip = 0;
    // Open blocks whose condition held.
    int open = 0;
    QString out;

    bool at(QLatin1String keyword, int dollar) const { return text.midRef(dollar).startsWith(keyword); }
};

// The variable table is kept by reference: it must outlive the preprocessor, and the caller sees
// every definition made here.
StylesheetPreprocessor::StylesheetPreprocessor(Variables& variables, FileReader reader, QStringList trueTerms,
                                               Variables colourScheme)
    : variables(variables), reader(std::move(reader)), trueTerms(std::move(trueTerms)),
      colourScheme(std::move(colourScheme))
{
}

QString StylesheetPreprocessor::process(const QString& filePath, const QString& text)
{
    if (taken.contains(filePath)) {
        qCDebug(lcPorvaneCore).noquote() << "[STYLE]" << filePath << "was taken already in this rebuild";
        return QString();
    }
    // Recorded before the text is scanned, so a file that includes itself, directly or through
    // others, already finds its name here and adds nothing.
    taken.insert(filePath);
    return processText(filePath, text);
}

QString StylesheetPreprocessor::processText(const QString& filePath, const QString& text)
{
    Scan scan{filePath, text, 0, 0, 0, QString()};
    // Each handler must leave scan.pos beyond this "$", or the same one would be found again and
    // the loop would not end.
    for (int dollar = text.indexOf(QLatin1Char('$')); dollar >= 0 && !limitReached;
         dollar = text.indexOf(QLatin1Char('$'), scan.pos)) {
        if (scan.skip == 0)
            write(scan, text.midRef(scan.pos, dollar - scan.pos));
        scan.pos = dollar;
        // Inside a failed block only "$if" and "$}" are still followed, to pair them up; a
        // "$define" there changes nothing and an "$include" there reads nothing. If "x" does not
        // hold, "$if x { a $if y { b $} c $} d" raises skip to 2, brings it back to 0 and gives "
        // d".
        if (scan.skip == 0 && scan.at(includeKeyword, dollar))
            include(scan);
        else if (scan.skip == 0 && scan.at(defineKeyword, dollar))
            define(scan);
        else if (scan.skip == 0 && scan.at(referenceKeyword, dollar))
            reference(scan);
        else if (scan.at(ifKeyword, dollar))
            condition(scan);
        else if (scan.at(closeKeyword, dollar))
            closeBlock(scan);
        else
            scan.pos = dollar + 1;
    }
    // The text after the last directive. A failed block that is never closed swallows everything
    // up to the end.
    if (scan.skip == 0)
        write(scan, text.midRef(scan.pos));
    return scan.out;
}

QString StylesheetPreprocessor::nested(const QString& filePath, const QString& text, bool wholeFile)
{
    // The caller's file is scanned at depth 0, so 32 levels fit below it and the 33rd gives
    // nothing. An include refused here is not recorded as taken, so a shallower include can still
    // bring that file in.
    if (depth >= maxNesting) {
        if (!depthWarned)
            warn(QStringLiteral("Extended dynamic stylesheet error: includes and one-line conditions nest deeper than "
                                "%1 levels in %2; the deeper ones are left out")
                     .arg(maxNesting)
                     .arg(filePath));
        depthWarned = true;
        return QString();
    }
    ++depth;
    // A condition's text carries the path of its file, which process has already recorded; sent
    // through process, it would come back empty.
    const QString out = wholeFile ? process(filePath, text) : processText(filePath, text);
    --depth;
    return out;
}

void StylesheetPreprocessor::write(Scan& scan, const QStringRef& piece)
{
    if (limitReached)
        return;
    // Subtracting keeps the comparison from overflowing, since produced never exceeds the bound. A
    // piece that does not fit is dropped whole: with 8,388,600 characters written, 8 more fit and
    // 9 do not.
    if (piece.size() > maxOutputLength - produced) {
        warn(QStringLiteral("Extended dynamic stylesheet error: the style sheets grow beyond %1 characters in %2")
                 .arg(maxOutputLength)
                 .arg(scan.filePath));
        // Stops the loops of all open scans, the outer ones included, and makes later writes do
        // nothing.
        limitReached = true;
        return;
    }
    produced += piece.size();
    scan.out += piece;
}

void StylesheetPreprocessor::include(Scan& scan)
{
    const int keywordEnd = scan.pos + includeKeyword.size();
    const int close = findOrEnd(scan.text, QLatin1Char('>'), keywordEnd);
    const int open = scan.text.indexOf(QLatin1Char('<'), keywordEnd);
    // A "<" counts only if it comes before the ">"; otherwise it belongs to later text and the
    // name starts right after the keyword. In "$include <a.qss>" the name runs from position 10 to
    // the ">" at 15.
    const int nameStart = open < 0 || open > close ? keywordEnd : open + 1;
    const QString name = scan.text.mid(nameStart, close - nameStart);
    scan.pos = qMin(close + 1, scan.text.size());

    const auto [path, text] = reader(name, QFileInfo(scan.filePath).path());
    // A null path means no file, while an empty file is still taken. The result is appended
    // directly because the nested scan has already counted its characters in write.
    if (!path.isNull())
        scan.out += nested(path, text, true);
}

void StylesheetPreprocessor::define(Scan& scan)
{
    const int keywordEnd = scan.pos + defineKeyword.size();
    const int lineEnd = findOrEnd(scan.text, QLatin1Char('\n'), keywordEnd);
    const QStringList pieces =
        scan.text.mid(keywordEnd, lineEnd - keywordEnd).trimmed().split(QLatin1Char(' '), Qt::SkipEmptyParts);
    // Moves past the line end too, so a definition leaves no empty line in the output.
    scan.pos = nextLine(scan.text, keywordEnd);

    if (pieces.isEmpty()) {
        warn(QStringLiteral("Extended dynamic stylesheet syntax error: $define does not has at least 1 arguments"));
    } else if (pieces.size() == 1) {
        // A name without a value removes the variable.
        variables.remove(pieces.first());
    } else {
        const QString& name = pieces.first();
        // The colour scheme wins over the sheet's value, but only for names that a sheet defines
        // with a value. Otherwise the remaining words are joined by single blanks: "$define edge
        // 1px   solid" stores "1px solid".
        variables.insert(name, colourScheme.contains(name) ? colourScheme.value(name) : pieces.mid(1).join(' '));
    }
}

void StylesheetPreprocessor::reference(Scan& scan)
{
    const int nameStart = scan.pos + referenceKeyword.size();
    const int close = findOrEnd(scan.text, QLatin1Char('>'), nameStart);
    const QString name = scan.text.mid(nameStart, close - nameStart);
    scan.pos = qMin(close + 1, scan.text.size());

    // The value goes out as stored and is not scanned again, so directives inside it are not
    // expanded.
    const auto found = variables.constFind(name);
    if (found != variables.constEnd())
        write(scan, QStringRef(&found.value()));
    else
        warn(nonexistentVariable(name));
}

void StylesheetPreprocessor::condition(Scan& scan)
{
    const int conditionStart = scan.pos + ifKeyword.size();
    const int brace = scan.text.indexOf(QLatin1Char('{'), conditionStart);
    const int colon = scan.text.indexOf(QLatin1Char(':'), conditionStart);
    if (brace < 0 && colon < 0) {
        warn(QStringLiteral("Extended dynamic stylesheet syntax error: $if not terminated by '{' or ':'"));
        scan.pos = qMin(scan.pos + 4, scan.text.size());
        return;
    }
    // Whichever sign comes first decides the form: "$if x { a:hover" opens a block, "$if x : a { b
    // }" is a one-line condition.
    const bool oneLine = brace < 0 || (colon >= 0 && colon < brace);
    const int end = oneLine ? colon : brace;
    // Within a failed block the condition is not evaluated and counts as failed, so an inner block
    // cannot switch the output back on. References are replaced first, so a variable's value can
    // supply the terms.
    const bool holds =
        scan.skip == 0 && evaluateCondition(substituteString(scan.text.mid(conditionStart, end - conditionStart)));
    if (oneLine) {
        // The position is moved first because the length of the text below is taken from it. The
        // text includes the line end, so a failed condition removes the whole rest of the line.
        scan.pos = nextLine(scan.text, colon);
        if (holds)
            scan.out += nested(scan.filePath, scan.text.mid(colon + 1, scan.pos - colon - 1), false);
        return;
    }
    scan.pos = brace + 1;
    if (holds)
        ++scan.open;
    else
        ++scan.skip;
}

void StylesheetPreprocessor::closeBlock(Scan& scan)
{
    scan.pos += closeKeyword.size();
    // Once a block fails, all blocks opened inside it count in skip as well, so the innermost open
    // block belongs to skip as long as that is above 0.
    if (scan.skip > 0)
        --scan.skip;
    else if (scan.open > 0)
        --scan.open;
    else
        warn(QStringLiteral("Extended dynamic stylesheet syntax error: unpaired $}"));
}

// Its output does not pass through write, so text built for a condition does not count towards the
// output bound.
QString StylesheetPreprocessor::substituteString(const QString& text) const
{
    QString out;
    int pos = 0;
    for (int dollar = text.indexOf(QLatin1Char('$')); dollar >= 0; dollar = text.indexOf(QLatin1Char('$'), pos)) {
        out += text.midRef(pos, dollar - pos);
        if (!text.midRef(dollar).startsWith(referenceKeyword)) {
            pos = dollar + 1;
            continue;
        }
        const int nameStart = dollar + referenceKeyword.size();
        const int close = findOrEnd(text, QLatin1Char('>'), nameStart);
        const QString name = text.mid(nameStart, close - nameStart);
        pos = qMin(close + 1, text.size());
        const auto found = variables.constFind(name);
        if (found != variables.constEnd())
            out += found.value();
        else
            qCDebug(lcPorvaneCore).noquote() << "[STYLE]" << nonexistentVariable(name);
    }
    return out + text.midRef(pos);
}

// "||" separates alternatives and "&&" the terms that must hold together; there are no brackets.
// "!" is no operator but part of the term, so "!debug" holds because the list contains it.
bool StylesheetPreprocessor::evaluateCondition(const QString& condition) const
{
    const auto termHolds = [this](const QString& term) {
        const QString trimmed = term.trimmed();
        // Terms are compared in lower case, so the list's entries must be lower case to match;
        // variable names keep their case. An empty term, as in "a &&", is looked up only among the
        // variables.
        return (!trimmed.isEmpty() && trueTerms.contains(trimmed.toLower())) || variables.contains(trimmed);
    };
    for (const QString& alternative : condition.split(QStringLiteral("||"))) {
        const QStringList terms = alternative.split(QStringLiteral("&&"));
        if (std::all_of(terms.cbegin(), terms.cend(), termHolds))
            return true;
    }
    return false;
}

// Both width and height must reach a class: 2560 x 1000 is too low for "fullhdscreen" and gets
// "hdscreen" only. The negated terms are listed too, because evaluateCondition does not work them
// out.
QStringList StylesheetPreprocessor::trueTermsForScreen(const QSize& screen)
{
    QStringList terms{QStringLiteral("true"),   QStringLiteral("!false"),  QStringLiteral("windows"),
                      QStringLiteral("!linux"), QStringLiteral("release"), QStringLiteral("!debug")};
    const int w = screen.width();
    const int h = screen.height();
    if (w >= 4000 && h >= 2000)
        terms << QStringLiteral("4kscreen") << QStringLiteral("fullhdscreen") << QStringLiteral("hdscreen");
    else if (w >= 1920 && h >= 1080)
        terms << QStringLiteral("!4kscreen") << QStringLiteral("fullhdscreen") << QStringLiteral("hdscreen");
    else if (w < 1366 || h < 768)
        terms << QStringLiteral("!4kscreen") << QStringLiteral("!fullhdscreen") << QStringLiteral("!hdscreen");
    else
        terms << QStringLiteral("!4kscreen") << QStringLiteral("!fullhdscreen") << QStringLiteral("hdscreen");
    return terms;
}

// In "a:#fff; b; c:#000" the part "b" has no colon and is dropped, leaving two entries. If a name
// occurs twice, the last value stays.
StylesheetPreprocessor::Variables StylesheetPreprocessor::parseColourScheme(QString setting)
{
    setting.remove(QRegularExpression(QStringLiteral("\\s")));
    Variables scheme;
    for (const QString& part : setting.split(QLatin1Char(';'))) {
        const QStringList pieces = part.split(QLatin1Char(':'));
        if (pieces.size() == 2)
            scheme.insert(pieces.at(0), pieces.at(1));
    }
    return scheme;
}

bool StylesheetPreprocessor::isColourScheme(QString setting)
{
    setting.remove(QRegularExpression(QStringLiteral("\\s")));
    // Built once, on the first call. The anchors make the whole text count: "a:#fff;" matches,
    // while "a:#ffff" fails because four digits are not among the allowed lengths.
    static const QRegularExpression scheme = [] {
        const QString colour = QStringLiteral("[A-Za-z_][A-Za-z0-9_]*:#([0-9A-Fa-f]{3}|[0-9A-Fa-f]{6}|[0-9A-Fa-f]{8})");
        return QRegularExpression(QStringLiteral("^(%1(;%1)*;?)?$").arg(colour));
    }();
    return scheme.match(setting).hasMatch();
}

} // namespace sarvik::client::core

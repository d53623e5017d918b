/*
 * Reads and edits a PostgreSQL password file, whose lines hold host, port, database, user and
 * password separated by colons. Each operation reads the whole file into lines and finds entries
 * by their first four fields; store and remove then write all the lines back through a temporary
 * file. Comments and unrelated entries are carried over as they stand. No lock is held between
 * reading and writing, so of two overlapping changes the later commit wins.
 */
#include "sarvik/common/PgPassFile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>

namespace sarvik::common {

namespace {

constexpr QFileDevice::Permissions ownerOnly = QFileDevice::ReadOwner | QFileDevice::WriteOwner;

// The fields are compared literally, so a "*" in the file equals only a "*" in the key. Four
// fields suffice, which lets store and remove also find a line that has no password.
bool sameKey(const QStringList& fields, const PgPassFile::Entry& entry)
{
    return fields.size() >= 4 && fields.at(0) == entry.host && fields.at(1) == entry.port
        && fields.at(2) == entry.database && fields.at(3) == entry.user;
}

// Gives the character that follows a backslash its meaning: n and r become line breaks, and
// others, such as a colon or a backslash, stand for themselves.
QChar unescaped(QChar c)
{
    if (c == QLatin1Char('n'))
        return QLatin1Char('\n');
    return c == QLatin1Char('r') ? QLatin1Char('\r') : c;
}

bool isEntryLine(const QString& line)
{
    return !line.trimmed().isEmpty() && !line.startsWith(QLatin1Char('#'));
}

} // namespace

PgPassFile::PgPassFile(const QString& path) : path(path) {}

QString PgPassFile::defaultPath()
{
    // A variable that is set but empty counts as unset.
    const QString fromEnvironment = qEnvironmentVariable("PGPASSFILE");
    return fromEnvironment.isEmpty() ? QDir::homePath() + QStringLiteral("/.pgpass") : fromEnvironment;
}

QString PgPassFile::escape(const QString& field)
{
    QString escaped = field;
    // Backslashes must be doubled first, or those added by the later steps would be doubled too.
    // The field a:b\c becomes a\:b\\c.
    escaped.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    escaped.replace(QLatin1Char(':'), QLatin1String("\\:"));
    // A raw line break would start a line of the field's own making.
    escaped.replace(QLatin1Char('\n'), QLatin1String("\\n"));
    escaped.replace(QLatin1Char('\r'), QLatin1String("\\r"));
    return escaped;
}

QStringList PgPassFile::splitLine(const QString& line)
{
    QStringList fields{QString()};
    for (int i = 0; i < line.size(); ++i) {
        const QChar c = line.at(i);
        // An escaped colon does not end the field: a\:b:c gives the two fields a:b and c. A lone
        // backslash at the end of the line is kept as it is.
        if (c == QLatin1Char('\\') && i + 1 < line.size())
            fields.last().append(unescaped(line.at(++i)));
        else if (c == QLatin1Char(':'))
            fields.append(QString());
        else
            fields.last().append(c);
    }
    return fields;
}

bool PgPassFile::readLines(QStringList& lines) const
{
    lines.clear();
    const QFileInfo info(path);
    // A missing file reads as no lines and counts as success, so store can create it.
    if (!info.exists())
        return true;
    QFile existing(path);
    if (!info.isWritable() || !existing.open(QIODevice::ReadOnly))
        return false;
    lines = QString::fromUtf8(existing.readAll()).split(QLatin1Char('\n'));
    // Drops the empty piece after the final line break, which writeLines puts back; without this
    // each rewrite would add a blank line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return true;
}

bool PgPassFile::writeLines(const QStringList& lines) const
{
    // The old file stays in place until commit() replaces it, so a failed write does not leave it
    // half written.
    QSaveFile file(path);
    // The temporary file takes these permissions before the password is in it.
    if (!file.open(QIODevice::WriteOnly) || !file.setPermissions(ownerOnly))
        return false;
    const QByteArray contents = (lines.join(QLatin1Char('\n')) + QLatin1Char('\n')).toUtf8();
    if (file.write(contents) != contents.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

bool PgPassFile::store(const Entry& entry) const
{
    QStringList lines;
    if (!readLines(lines))
        return false;
    const QString line = QStringList{escape(entry.host), escape(entry.port), escape(entry.database), escape(entry.user),
                                     escape(entry.password)}
                             .join(QLatin1Char(':'));
    const auto match = std::find_if(lines.begin(), lines.end(),
                                    [&](const QString& l) { return isEntryLine(l) && sameKey(splitLine(l), entry); });
    // A new entry goes before the first existing one, after any leading comments. The first
    // matching line wins when the file is read, so a wildcard entry further down cannot hide it.
    // With no entries yet it goes at the end.
    if (match != lines.end())
        *match = line;
    else
        lines.insert(std::find_if(lines.begin(), lines.end(), isEntryLine) - lines.begin(), line);
    return writeLines(lines);
}

QString PgPassFile::password(const Entry& key) const
{
    QStringList lines;
    if (!readLines(lines))
        return QString();
    for (const QString& line : qAsConst(lines)) {
        const QStringList fields = splitLine(line);
        // The password needs a fifth field, so a matching line without one is passed over and the
        // search goes on.
        if (isEntryLine(line) && fields.size() >= 5 && sameKey(fields, key))
            return fields.at(4);
    }
    return QString();
}

bool PgPassFile::remove(const Entry& key) const
{
    QStringList lines;
    if (!readLines(lines))
        return false;
    const auto kept = std::remove_if(lines.begin(), lines.end(),
                                     [&](const QString& l) { return isEntryLine(l) && sameKey(splitLine(l), key); });
    // With nothing to remove the file is not rewritten, and the call still succeeds.
    if (kept == lines.end())
        return true;
    lines.erase(kept, lines.end());
    return writeLines(lines);
}

} // namespace sarvik::common

/*
 * Packs report files into one zip archive, cleaning each file name before making it distinct. That
 * order matters, because cleaning can make names equal: north/a.csv and south/a.csv both become
 * a.csv. pathOf works on the save path alone and builds no package.
 */
#include "sarvik/backend/attendance/private/ReportPackage.h"

#include "sarvik/common/ZipArchive.h"

#include <QFileInfo>
#include <QRegularExpression>
#include <QSet>

namespace sarvik::backend {

namespace {

const QString Suffix = QStringLiteral(".zip");

QString distinct(const QString& name, QSet<QString>& taken)
{
    const QFileInfo info(name);
    const QString suffix = info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    QString candidate = name;
    // Names are compared in lower case, so that Report.csv and report.csv do not collide when
    // unpacked on a file system that ignores case; the second becomes "report (2).csv".
    for (int n = 2; taken.contains(candidate.toLower()); ++n)
        candidate = QStringLiteral("%1 (%2)%3").arg(info.completeBaseName()).arg(n).arg(suffix);
    taken << candidate.toLower();
    return candidate;
}

} // namespace

common::FileResult ReportPackage::of(const QString& ruleName, const QList<common::FileResult>& files)
{
    QList<QPair<QString, QByteArray>> entries;
    QSet<QString> taken;
    for (const common::FileResult& file : files)
        entries.append({distinct(safeName(file.name_), taken), file.data_});
    common::FileResult package;
    package.name_ = safeName(ruleName) + Suffix;
    package.data_ = common::ZipArchive::of(entries);
    if (!files.isEmpty())
        package.language_ = files.first().language_;
    return package;
}

QString ReportPackage::pathOf(const QString& path)
{
    if (path.endsWith(Suffix, Qt::CaseInsensitive))
        return path;
    // Just the last ending is replaced: out/r.v2.csv gives out/r.v2.zip, and out/r gives
    // out/r.zip.
    const QFileInfo info(path);
    return info.path() + QLatin1Char('/') + (info.suffix().isEmpty() ? info.fileName() : info.completeBaseName())
        + Suffix;
}

QString ReportPackage::safeName(const QString& name)
{
    static const QRegularExpression control(QStringLiteral("[\\x00-\\x1f\\x7f]"));
    QString base = QString(name).replace(QLatin1Char('\\'), QLatin1Char('/')).section(QLatin1Char('/'), -1);
    // Control characters go before the test below, so a name made of them alone gets the fallback.
    base = base.remove(control).trimmed();
    if (base.isEmpty() || base == QLatin1String(".") || base == QLatin1String(".."))
        return QStringLiteral("report");
    return base;
}

} // namespace sarvik::backend

#include "helpers/OpenManualHelper.h"

#include "CoreLogging.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>
#include <QStandardPaths>
#include <QUrl>
#include <QtDebug>

namespace sarvik::client::core {

namespace {

// The whole manual written to the program's cache folder; empty when any
// step failed, so that no half-written copy is opened.
QString writtenCopy(QFile& manual)
{
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::CacheLocation);
    if (folder.isEmpty() || !QDir().mkpath(folder))
        return {};
    QSaveFile copy(QDir(folder).filePath(QFileInfo(manual.fileName()).fileName()));
    if (!copy.open(QIODevice::WriteOnly))
        return {};
    const QByteArray content = manual.readAll();
    if (copy.write(content) != content.size() || !copy.commit())
        return {};
    return copy.fileName();
}

} // namespace

bool OpenManualHelper::openManual(const QString& path)
{
    QFile manual(path);
    if (!manual.open(QIODevice::ReadOnly)) {
        const QString english =
            QString(path).replace(QRegularExpression(QStringLiteral(R"(_\w+\.pdf)")), QStringLiteral("_en.pdf"));
        manual.setFileName(english);
        if (!manual.open(QIODevice::ReadOnly)) {
            qCWarning(lcPorvaneCore) << "Unable to open manual:" << english;
            return false;
        }
    }
    const QString copy = writtenCopy(manual);
    if (copy.isEmpty()) {
        qCWarning(lcPorvaneCore) << "Unable to write manual:" << manual.fileName();
        return false;
    }
    return QDesktopServices::openUrl(QUrl::fromLocalFile(copy));
}

} // namespace sarvik::client::core

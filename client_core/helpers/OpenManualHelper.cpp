#include "helpers/OpenManualHelper.h"

#include <QDesktopServices>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QUrl>
#include <QtDebug>

namespace sarvik::client::core {

void OpenManualHelper::openManual(const QString& path)
{
    QFile manual(path);
    if (!manual.open(QIODevice::ReadOnly)) {
        const QString english =
            QString(path).replace(QRegularExpression(QStringLiteral(R"(_\w+\.pdf)")), QStringLiteral("_en.pdf"));
        manual.setFileName(english);
        if (!manual.open(QIODevice::ReadOnly)) {
            qWarning() << "Unable to open manual:" << english;
            return;
        }
    }
    const QString target = QDir::home().filePath(QStringLiteral("Manual.pdf"));
    QFile::remove(target);
    QFile copy(target);
    if (copy.open(QIODevice::ReadWrite))
        copy.write(manual.readAll());
    copy.close();
    QDesktopServices::openUrl(QUrl::fromLocalFile(target));
}

} // namespace sarvik::client::core

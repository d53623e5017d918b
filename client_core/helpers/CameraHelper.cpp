#include "helpers/CameraHelper.h"

#include "sarvik/common/DatabaseHelper.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QHostAddress>
#include <QObject>
#include <QSettings>
#include <QStandardPaths>
#include <QStringList>
#include <QUrl>

namespace sarvik::client {

namespace {

const QString schemeSeparator = QStringLiteral("://");

QString fileName(const QDateTime& at, const char* extension)
{
    const QDate date = at.date();
    const QTime time = at.time();
    return QString::asprintf("%04d%02d%02d_%02d%02d_%02d%04d.%s", date.year(), date.month(), date.day(), time.hour(),
                             time.minute(), time.second(), time.msec(), extension);
}

// The program's settings; as the database helper does, a default one when
// the application set none.
QSettings& settings()
{
    if (!common::DatabaseHelper::settings)
        common::DatabaseHelper::settings = std::make_shared<QSettings>();
    return *common::DatabaseHelper::settings;
}

struct RtspParts
{
    QString scheme;
    QString user;
    QString password;
    QString host;
    QString port;
    QString path; // after the "/" that follows the authority, query included
};

// Without a scheme the address is read as an authority with a path.
RtspParts parse(const QString& address)
{
    const bool withScheme = address.contains(schemeSeparator);
    const QUrl url(withScheme ? address : QStringLiteral("//") + address, QUrl::TolerantMode);
    RtspParts parts;
    parts.scheme = withScheme ? address.left(address.indexOf(schemeSeparator)) : QString();
    parts.user = url.userName(QUrl::FullyDecoded);
    parts.password = url.password(QUrl::FullyDecoded);
    parts.host = url.host(QUrl::FullyDecoded);
    parts.port = url.port() < 0 ? QString() : QString::number(url.port());
    parts.path = url.path(QUrl::PrettyDecoded).mid(1);
    if (url.hasQuery())
        parts.path += QLatin1Char('?') + url.query(QUrl::PrettyDecoded);
    return parts;
}

// A password goes only with a user; a port only when it is one.
QString write(const RtspParts& parts)
{
    QUrl url;
    if (!parts.scheme.isEmpty())
        url.setScheme(parts.scheme);
    url.setHost(parts.host, QUrl::DecodedMode);
    if (!parts.user.isEmpty()) {
        url.setUserName(parts.user, QUrl::DecodedMode);
        if (!parts.password.isEmpty())
            url.setPassword(parts.password, QUrl::DecodedMode);
    }
    bool isNumber = false;
    const int port = parts.port.toInt(&isNumber);
    if (isNumber && port >= 0 && port <= 65535)
        url.setPort(port);
    if (!parts.path.isEmpty()) {
        const int query = parts.path.indexOf(QLatin1Char('?'));
        url.setPath(QLatin1Char('/') + parts.path.left(query), QUrl::TolerantMode);
        if (query >= 0)
            url.setQuery(parts.path.mid(query + 1), QUrl::TolerantMode);
    }
    const QString text = url.toString(QUrl::FullyEncoded);
    return parts.scheme.isEmpty() && text.startsWith(QLatin1String("//")) ? text.mid(2) : text;
}

// What the camera had when its address was made: a part still equal to it
// (or empty) takes the new value; one changed by hand stays.
QString choose(const QString& parsed, const QString& previous, const QString& value)
{
    return parsed.isEmpty() || parsed == previous ? value : parsed;
}

struct RecorderType
{
    const char* key;
    const char* name; // translated in the context "QObject"
};

const RecorderType recorderTypes[] = {
    {"TechSon", QT_TRANSLATE_NOOP("QObject", "TechSon")},
    {"HIKVISION", QT_TRANSLATE_NOOP("QObject", "HIKVISION")},
};

} // namespace

const QString CameraHelper::CapturePathKey = QStringLiteral("CameraCapturePath");

QString CameraHelper::createImageFileName()
{
    return createImageFileName(QDateTime::currentDateTime());
}

QString CameraHelper::createVideoFileName()
{
    return createVideoFileName(QDateTime::currentDateTime());
}

QString CameraHelper::createImageFileName(const QDateTime& at)
{
    return fileName(at, "png");
}

QString CameraHelper::createVideoFileName(const QDateTime& at)
{
    return fileName(at, "mp4");
}

QString CameraHelper::escapeCameraName(const QString& name, QList<QChar> characters, QChar replacement)
{
    QString escaped = name;
    for (const QChar character : characters)
        escaped.replace(character, replacement);
    return escaped;
}

QString CameraHelper::generateRTSP(const QString& host, const QString& port, const QString& user,
                                   const QString& password, const QString& path, const QString& currentAddress,
                                   const QString& previousHost, const QString& previousPort,
                                   const QString& previousUser, const QString& previousPassword,
                                   const QString& previousPath)
{
    if (currentAddress.isEmpty()) {
        if (host.isEmpty())
            return QString();
        return write({QStringLiteral("rtsp"), user, password, host, port, path});
    }
    const RtspParts current = parse(currentAddress);
    return write({current.scheme, choose(current.user, previousUser, user),
                  choose(current.password, previousPassword, password), choose(current.host, previousHost, host),
                  choose(current.port, previousPort, port), choose(current.path, previousPath, path)});
}

QString CameraHelper::maskedRTSP(const QString& address)
{
    RtspParts parts = parse(address);
    if (!parts.password.isEmpty())
        parts.password = QStringLiteral("***");
    return write(parts);
}

QString CameraHelper::defaultCaptureDir()
{
    return QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation) + QStringLiteral("/sarvik");
}

QString CameraHelper::getCaptureDir(bool withTrailingSeparator)
{
    const QString folder = settings().value(CapturePathKey, defaultCaptureDir()).toString();
    return withTrailingSeparator ? folder + QDir::separator() : folder;
}

void CameraHelper::setCaptureDir(const QString& folder)
{
    settings().setValue(CapturePathKey, folder);
}

QString CameraHelper::captureFilePath(const QString& fileName)
{
    const bool plainName = !fileName.isEmpty() && QFileInfo(fileName).fileName() == fileName
        && !fileName.contains(QLatin1Char('\\')) && fileName != QLatin1String(".") && fileName != QLatin1String("..");
    return plainName ? QDir(getCaptureDir(false)).filePath(fileName) : QString();
}

int CameraHelper::getMaxCamerasPerProfile(db::SurveillanceProfileLayout layout)
{
    return int(layout);
}

QList<QPair<QString, QString>> CameraHelper::getSupportedRecorderTypes()
{
    QList<QPair<QString, QString>> types;
    for (const RecorderType& type : recorderTypes)
        types << qMakePair(QString::fromLatin1(type.key), QObject::tr(type.name));
    return types;
}

QString CameraHelper::getRecorderTypeName(const QString& key)
{
    for (const RecorderType& type : recorderTypes) {
        if (key == QLatin1String(type.key))
            return QObject::tr(type.name);
    }
    return QObject::tr("(Unsupported recorder type)");
}

QString CameraHelper::ipToStr(int ip)
{
    return QHostAddress(quint32(ip)).toString();
}

unsigned int CameraHelper::strToIp(const QString& text)
{
    if (text.isEmpty())
        return 0;
    const QStringList parts = text.split(QLatin1Char('.'));
    if (parts.size() != 4)
        return 0;
    unsigned int ip = 0;
    for (const QString& part : parts)
        ip = (ip << 8) | (part.toUInt() & 0xffu);
    return ip;
}

} // namespace sarvik::client

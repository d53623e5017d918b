#pragma once

#include "porvane_client_core_export.h"

#include "sarvik/db/SurveillanceProfileLayout.h"

#include <QChar>
#include <QList>
#include <QPair>
#include <QString>

class QDateTime;

namespace sarvik::client {

// Camera file names, addresses, capture folder and recorder types for the
// camera views and plug-ins. Nothing is kept between calls.
class PORVANE_CLIENT_CORE_EXPORT CameraHelper
{
public:
    // The settings key of the folder captures are saved in. The client's
    // settings belong to the main thread, and so do the capture folder's
    // functions below.
    static const QString CapturePathKey;

    // Named after the current local time, seconds and milliseconds run
    // together: 20240102_0705_030007.png for 07:05:03.007 on 2 January 2024.
    static QString createImageFileName();
    static QString createVideoFileName();
    static QString createImageFileName(const QDateTime& at);
    static QString createVideoFileName(const QDateTime& at);

    // Every listed character becomes the replacement.
    static QString escapeCameraName(const QString& name, QList<QChar> characters, QChar replacement);

    // The camera's RTSP address. Without a current address it is made from
    // the parts; otherwise each part of the current address that still
    // equals its previous value takes the new value, the others and the
    // scheme stay as written. Credentials travel percent-encoded, so any
    // character may be in them.
    static QString generateRTSP(const QString& host, const QString& port, const QString& user, const QString& password,
                                const QString& path, const QString& currentAddress, const QString& previousHost,
                                const QString& previousPort, const QString& previousUser,
                                const QString& previousPassword, const QString& previousPath);
    // The address as it may be shown or logged: its password masked.
    static QString maskedRTSP(const QString& address);

    // The folder the operator chose for captures (the documents folder's
    // "sarvik" until then).
    static QString getCaptureDir(bool withTrailingSeparator);
    static void setCaptureDir(const QString& folder);
    static QString defaultCaptureDir();
    // Where a capture of that name goes in the capture folder; empty for a
    // name that would land elsewhere (a path, "." or "..").
    static QString captureFilePath(const QString& fileName);

    static int getMaxCamerasPerProfile(db::SurveillanceProfileLayout layout);
    // (key, display name) of the supported video recorders.
    static QList<QPair<QString, QString>> getSupportedRecorderTypes();
    // The display name of the recorder type with exactly this key.
    static QString getRecorderTypeName(const QString& key);

    // IPv4 values have the first octet in the highest byte.
    static QString ipToStr(int ip);
    // 0 unless the text has four parts; each part keeps its low eight bits.
    static unsigned int strToIp(const QString& text);
};

} // namespace sarvik::client

#pragma once

#include <QHash>
#include <QString>

namespace sarvik::backend {

// The short digests of the texts that tell what a controller is to hold.
// Many items share their values (no validity set, one card type): while a
// memo lives on a thread, each text is hashed there once.
class DigestMemo
{
public:
    DigestMemo();
    ~DigestMemo();
    DigestMemo(const DigestMemo&) = delete;
    DigestMemo& operator=(const DigestMemo&) = delete;

    // The first 16 characters of the Base64 of the SHA-256 of the text's UTF-8.
    static QString digest(const QString& text);

private:
    static thread_local QHash<QString, QString>* _current;
    QHash<QString, QString> _memo;
};

} // namespace sarvik::backend

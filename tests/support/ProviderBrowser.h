#pragma once

#include <QNetworkAccessManager>
#include <QObject>
#include <QString>
#include <QUrl>
#include <QUrlQuery>

class QNetworkReply;

// Plays the person's browser at an identity provider's own pages: follows
// its redirects (keeping its cookies), signs in on its log-in page under a
// name or cancels there, agrees on its consent page, and follows the last
// redirect off the provider, to the program's reply handler, once.
class ProviderBrowser : public QObject
{
    Q_OBJECT

public:
    enum class Choice { SignIn, Cancel };

    explicit ProviderBrowser(QUrl provider);

    void open(const QUrl& url, Choice choice, const QString& name = QString());
    // Forgets the provider's cookies, and so whom it had signed in.
    void forgetSession();

    // Set once the last redirect off the provider ended; failure says so
    // when the reply handler did not answer it.
    bool arrived = false;
    // The address it was sent to there, with the provider's answer.
    QUrl replyAddress;
    // What went wrong on the way, if anything.
    QString failure;

private:
    void get(const QUrl& url);
    void post(const QUrl& url, const QUrlQuery& form);
    void read(QNetworkReply* reply);
    void answerPage(const QUrl& page, const QString& html);

    const QUrl provider;
    QNetworkAccessManager network;
    Choice choice = Choice::SignIn;
    QString name;
    int steps = 0;
};

/*
 * Walks an identity provider's pages with plain HTTP requests, one reply at a time. open() clears
 * the last results and starts a chain in which each finished reply decides the next request:
 * read() turns a redirect into another get() and hands a page to answerPage(), which posts its
 * form or follows its cancel link. The chain runs on the event loop after open() returns, so a
 * caller has to wait until arrived is set or failure is filled. It ends at the first address off
 * the provider.
 */
#include "ProviderBrowser.h"

#include <QNetworkCookieJar>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>

namespace {

// Counted from open() on, posts included: get() refuses to be the thirteenth step, so a redirect
// loop ends in a failure.
constexpr int MaxSteps = 12;

// Addresses copied out of HTML read a=1&amp;b=2; sent undecoded, the second parameter would be
// named amp;b.
QString decodedAttribute(QString value)
{
    return value.replace(QLatin1String("&amp;"), QLatin1String("&"));
}

} // namespace

ProviderBrowser::ProviderBrowser(QUrl provider) : provider(std::move(provider)) {}

void ProviderBrowser::open(const QUrl& url, Choice wanted, const QString& signInName)
{
    choice = wanted;
    name = signInName;
    arrived = false;
    replyAddress.clear();
    failure.clear();
    steps = 0;
    get(url);
}

void ProviderBrowser::forgetSession()
{
    network.setCookieJar(new QNetworkCookieJar(&network));
}

void ProviderBrowser::get(const QUrl& url)
{
    if (++steps > MaxSteps) {
        failure = QStringLiteral("too many steps at the provider");
        return;
    }
    // The port counts too, as both sides may run on one host: localhost:5556 and localhost:8080
    // differ by it alone.
    const bool offProvider = url.host() != provider.host() || url.port() != provider.port();
    QNetworkReply* reply = network.get(QNetworkRequest(url));
    connect(reply, &QNetworkReply::finished, this, [this, reply, offProvider, url] {
        reply->deleteLater();
        if (!offProvider) {
            read(reply);
            return;
        }
        // The handler's own answer is checked for an error but not read, so a redirect in it is
        // not followed.
        replyAddress = url;
        if (reply->error() != QNetworkReply::NoError)
            failure = QStringLiteral("the reply handler did not answer: ") + reply->errorString();
        arrived = true;
    });
}

void ProviderBrowser::post(const QUrl& url, const QUrlQuery& form)
{
    ++steps;
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::ContentTypeHeader, QStringLiteral("application/x-www-form-urlencoded"));
    QNetworkReply* reply = network.post(request, form.toString(QUrl::FullyEncoded).toUtf8());
    connect(reply, &QNetworkReply::finished, this, [this, reply] {
        reply->deleteLater();
        read(reply);
    });
}

void ProviderBrowser::read(QNetworkReply* reply)
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    // A relative Location is resolved against the address that answered. Without the header the
    // address is invalid, and the redirect is reported as a failure below.
    const QUrl location = QUrl::fromEncoded(reply->rawHeader("Location"));
    if (status >= 300 && status < 400 && location.isValid()) {
        get(reply->url().resolved(location));
        return;
    }
    const QString body = QString::fromUtf8(reply->readAll());
    if (status != 200) {
        failure = QStringLiteral("the provider answered %1 at %2: %3")
                      .arg(status)
                      .arg(reply->url().toString(), body.left(500));
        return;
    }
    answerPage(reply->url(), body);
}

// The provider's log-in page has a form with a "login" field and a cancel
// link; its consent page a form of hidden fields only.
void ProviderBrowser::answerPage(const QUrl& page, const QString& html)
{
    // The lazy match stops at the first closing tag, and the dot has to cross line breaks for a
    // form written over several lines.
    const QRegularExpressionMatch form =
        QRegularExpression(QStringLiteral("<form[^>]*action=\"([^\"]+)\"[^>]*>(.*?)</form>"),
                           QRegularExpression::DotMatchesEverythingOption)
            .match(html);
    if (!form.hasMatch()) {
        failure = QStringLiteral("no form on the provider's page ") + page.toString();
        return;
    }
    const QString fields = form.captured(2);
    const bool logInPage = fields.contains(QLatin1String("name=\"login\""));
    if (logInPage && choice == Choice::Cancel) {
        // Looked for in the whole page, as the link may stand outside the form.
        const QRegularExpressionMatch cancel =
            QRegularExpression(QStringLiteral("<a href=\"([^\"]+)\">\\[ Cancel \\]</a>")).match(html);
        if (!cancel.hasMatch()) {
            failure = QStringLiteral("no cancel link on the provider's log-in page");
            return;
        }
        get(page.resolved(QUrl(decodedAttribute(cancel.captured(1)))));
        return;
    }
    QUrlQuery submitted;
    const QRegularExpression hidden(QStringLiteral("<input type=\"hidden\" name=\"([^\"]+)\" value=\"([^\"]*)\""));
    // The hidden fields go back as the provider wrote them, on both pages. The pattern expects
    // type, name and value in this order.
    for (auto it = hidden.globalMatch(fields); it.hasNext();) {
        const QRegularExpressionMatch field = it.next();
        submitted.addQueryItem(field.captured(1), decodedAttribute(field.captured(2)));
    }
    if (logInPage) {
        submitted.addQueryItem(QStringLiteral("login"), name);
        submitted.addQueryItem(QStringLiteral("password"), QStringLiteral("any"));
    }
    post(page.resolved(QUrl(decodedAttribute(form.captured(1)))), submitted);
}

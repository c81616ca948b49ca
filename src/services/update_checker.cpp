/*
 * Checks whether a newer release is offered. check() fetches version.json under the configured
 * site within one deadline and decodes it by its content type. It then reads the version and url
 * members and compares the version part by part with the running one. A version the learner chose
 * to skip, stored through ignoreVersion(), is also dropped. setSite and setDeadline fill
 * function-local statics that every later check reads; empty or zero means the built-in site and
 * the default deadline.
 */
#include "services/update_checker.h"

#include "services/settings_store.h"
#include "services/settings_write.h"

#include "version.h"

#include <QCoroNetworkReply>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStringDecoder>
#include <QUrl>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <memory>

namespace zemarill {

namespace {

using Json = nlohmann::ordered_json;
using namespace std::chrono_literals;

// Used whenever the deadline override is zero or less.
constexpr auto defaultDeadline = 5s;
// A manifest is a few hundred bytes; anything much larger is not one.
constexpr qint64 maxBodyBytes = 64 * 1024;
const QString ignoredVersionKey = QStringLiteral("zemarill_update_ignored_version");

QString &siteOverride()
{
    static QString site;
    return site;
}

std::chrono::milliseconds &deadlineOverride()
{
    static std::chrono::milliseconds deadline{0};
    return deadline;
}

// Strict parsing makes a malformed site address invalid, and isSafeSite then rejects it.
QUrl siteAddress()
{
    const QString site = siteOverride().isEmpty()
        ? QString::fromUtf8(updateSite.data(), qsizetype(updateSite.size()))
        : siteOverride();
    return QUrl(site, QUrl::StrictMode);
}

bool isLoopbackHttp(const QUrl &url)
{
    return url.scheme() == u"http" && url.host() == u"127.0.0.1";
}

// Only HTTPS peers are checked; plain HTTP is allowed to the local machine, where the tests serve.
bool isSafeSite(const QUrl &url)
{
    return url.isValid() && !url.host().isEmpty()
        && (url.scheme() == u"https" || isLoopbackHttp(url));
}

// The download page is opened in the learner's browser: only HTTPS, or a local page when the
// manifest itself came from the local machine.
bool isSafeDownloadAddress(const QString &address, const QUrl &site)
{
    const QUrl url(address, QUrl::StrictMode);
    if (!url.isValid() || url.host().isEmpty())
        return false;
    // A plain HTTP download page passes only when both the manifest site and the page are on
    // 127.0.0.1.
    return url.scheme() == u"https" || (isLoopbackHttp(site) && isLoopbackHttp(url));
}

QUrl manifestAddress(QUrl site)
{
    // Trailing slashes are removed first, so the path "/app//" gives "/app/version.json" and an
    // empty path gives "/version.json". The query and fragment of the site are dropped.
    QString path = site.path();
    while (path.endsWith(u'/'))
        path.chop(1);
    site.setPath(path + QStringLiteral("/version.json"));
    site.setQuery(QString());
    site.setFragment(QString());
    return site;
}

// The charset the content type names; without one, UTF-8 for JSON and Latin-1 otherwise.
std::optional<QString> decodeBody(const QByteArray &body, const QByteArray &contentType)
{
    // Example: application/json; charset="ISO-8859-1" gives the type application/json and the
    // charset ISO-8859-1, with its quotes removed. A later charset field replaces an earlier one.
    const QList<QByteArray> fields = contentType.split(';');
    const QByteArray mimeType = fields.value(0).trimmed().toLower();
    QByteArray charset;
    for (qsizetype i = 1; i < fields.size(); ++i) {
        const QByteArray field = fields[i].trimmed();
        const qsizetype equals = field.indexOf('=');
        // equals > 0 skips a field that starts with '=' and so has no name.
        if (equals > 0 && field.first(equals).trimmed().toLower() == "charset") {
            charset = field.sliced(equals + 1).trimmed();
            if (charset.size() >= 2 && charset.startsWith('"') && charset.endsWith('"'))
                charset = charset.sliced(1, charset.size() - 2);
        }
    }
    if (charset.isEmpty() && mimeType == "application/json")
        charset = "utf-8";

    QStringDecoder decoder(charset.isEmpty() ? "latin1" : charset.constData());
    // A charset the decoder does not know falls back to Latin-1. Only a named charset that meets
    // bytes it cannot decode makes the result empty.
    if (!decoder.isValid())
        decoder = QStringDecoder(QStringConverter::Latin1);
    QString text = decoder.decode(body);
    if (decoder.hasError())
        return std::nullopt;
    return text;
}

std::optional<QString> textMember(const Json &object, const char *name)
{
    // A member that is absent or not a string counts as missing, so a version given as a number is
    // rejected.
    const auto member = object.find(name);
    if (member == object.end() || !member->is_string())
        return std::nullopt;
    return QString::fromStdString(member->get<std::string>());
}

// A part's value as sign and digits without leading zeros, so any length compares exactly.
struct VersionPart {
    bool negative = false;
    QStringView digits;
};

// Empty, sign-only, non-digit and all-zero parts all read as zero. "007" gives the digits "7",
// "-0" is zero, and "rc1" is zero too, the same as a missing part.
VersionPart readPart(QStringView part)
{
    QStringView digits = part;
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-')) {
        negative = digits.front() == u'-';
        digits = digits.sliced(1);
    }
    if (digits.isEmpty())
        return {};
    for (const QChar c : digits) {
        if (c < u'0' || c > u'9')
            return {};
    }
    while (!digits.isEmpty() && digits.front() == u'0')
        digits = digits.sliced(1);
    if (digits.isEmpty())
        return {};
    return {negative, digits};
}

// With no leading zeros, the longer digit string is the larger number: "10" is greater than "9" by
// size alone. Digit strings of equal length compare in numeric order.
int compareMagnitude(QStringView a, QStringView b)
{
    if (a.size() != b.size())
        return a.size() < b.size() ? -1 : 1;
    return a.compare(b);
}

// The sign decides first (negative, then zero, then positive). Two negatives invert the magnitude
// order, so -3 is less than -2.
int compareParts(const VersionPart &a, const VersionPart &b)
{
    const bool aZero = a.digits.isEmpty();
    const bool bZero = b.digits.isEmpty();
    const int aSign = aZero ? 0 : (a.negative ? -1 : 1);
    const int bSign = bZero ? 0 : (b.negative ? -1 : 1);
    if (aSign != bSign)
        return aSign < bSign ? -1 : 1;
    if (aSign == 0)
        return 0;
    const int magnitude = compareMagnitude(a.digits, b.digits);
    return aSign > 0 ? magnitude : -magnitude;
}

} // namespace

// Uses the default immediate write, so a write that does not reach the disk throws through
// requireWritten.
QCoro::Task<> UpdateChecker::ignoreVersion(QString version)
{
    requireWritten(SettingsStore::shared().setString(ignoredVersionKey, version));
    co_return;
}

// A missing part counts as zero, so "1.2" is not newer than "1.2.0", while "1.10" is newer than
// "1.9".
bool UpdateChecker::isNewer(const QString &remote, const QString &running)
{
    const QList<QStringView> a = QStringView(remote).split(u'.');
    const QList<QStringView> b = QStringView(running).split(u'.');
    for (qsizetype i = 0; i < std::max(a.size(), b.size()); ++i) {
        const VersionPart x = i < a.size() ? readPart(a[i]) : VersionPart{};
        const VersionPart y = i < b.size() ? readPart(b[i]) : VersionPart{};
        if (const int order = compareParts(x, y); order != 0)
            return order > 0;
    }
    return false;
}

// Keeps the part before the first '+': "1.4.0+abc" gives "1.4.0". A version without '+' is kept
// whole.
QString UpdateChecker::runningVersion()
{
    const QString full = QString::fromUtf8(appVersion.data(), qsizetype(appVersion.size()));
    return full.section(u'+', 0, 0);
}

void UpdateChecker::setSite(const QString &site)
{
    siteOverride() = site;
}

void UpdateChecker::setDeadline(std::chrono::milliseconds deadline)
{
    deadlineOverride() = deadline;
}

QCoro::Task<std::optional<UpdateInfo>> UpdateChecker::check()
{
    const QUrl site = siteAddress();
    if (!isSafeSite(site))
        co_return std::nullopt;

    QNetworkAccessManager network;
    // The reply is declared after the manager, so it is destroyed first.
    const std::unique_ptr<QNetworkReply> reply(network.get(QNetworkRequest(manifestAddress(site))));

    bool tooLarge = false;
    // The abort can come from the announced total as well as from the bytes received. tooLarge
    // then rejects a reply that still finishes.
    QObject::connect(reply.get(), &QNetworkReply::downloadProgress, reply.get(),
                     [&tooLarge, rawReply = reply.get()](qint64 received, qint64 total) {
                         if (received > maxBodyBytes || total > maxBodyBytes) {
                             tooLarge = true;
                             rawReply->abort();
                         }
                     });

    // One deadline for the whole exchange: Qt's transfer time-out only catches silence.
    const auto deadline = deadlineOverride() > 0ms ? deadlineOverride()
                                                   : std::chrono::milliseconds(defaultDeadline);
    // Returns false when the deadline passes first; the reply is then aborted.
    const bool finished = co_await qCoro(*reply).waitForFinished(deadline);
    if (!finished) {
        reply->abort();
        co_return std::nullopt;
    }
    if (tooLarge || reply->error() != QNetworkReply::NoError
        || reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() != 200)
        co_return std::nullopt;

    const QByteArray body = reply->readAll();
    // The limit is checked again on the bytes actually read.
    if (body.size() > maxBodyBytes)
        co_return std::nullopt;
    const std::optional<QString> text = decodeBody(body, reply->rawHeader("Content-Type"));
    if (!text)
        co_return std::nullopt;

    // With exceptions off, malformed text yields a discarded value, which is not an object and so
    // is rejected.
    const Json manifest = Json::parse(text->toStdString(), nullptr, false);
    if (!manifest.is_object())
        co_return std::nullopt;
    const std::optional<QString> version = textMember(manifest, "version");
    const std::optional<QString> url = textMember(manifest, "url");
    if (!version || !url || !isSafeDownloadAddress(*url, site))
        co_return std::nullopt;
    if (!isNewer(*version, runningVersion()))
        co_return std::nullopt;
    // An absent key gives an empty optional, which never equals a version.
    if (SettingsStore::shared().getString(ignoredVersionKey) == *version)
        co_return std::nullopt;

    std::optional<QString> notes;
    // Absent or null notes leave notes empty, but notes of any other type than a string reject the
    // whole manifest.
    if (const auto member = manifest.find("notes"); member != manifest.end() && !member->is_null()) {
        if (!member->is_string())
            co_return std::nullopt;
        notes = QString::fromStdString(member->get<std::string>());
    }
    co_return UpdateInfo{*version, *url, notes};
}

} // namespace zemarill

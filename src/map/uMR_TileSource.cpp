/*
 * Chooses and checks the tile URL template. Choose takes the trimmed setting, or in loopback mode
 * the tile URL from NetworkDefaults when it has one, and passes the choice through Accept. Accept
 * tests the template by filling in tile 0/0/0 and checking the resulting URL; TileUrl does that
 * filling.
 */
#include "uMR_TileSource.h"

#include "NetworkDefaults.h"

#include <QUrl>

namespace {
constexpr qsizetype MaxTemplateLength = 2048;

// Writes the reason only when the caller asked for one and returns false, so each check can end
// with "return Refuse(...)".
bool Refuse(QString *why, const QString &text)
{
    if (why)
        *why = text;
    return false;
}
} // namespace

QString TileSource::Choose(const NetworkDefaults &net, const QString &setting, QString *why)
{
    // NetworkDefaults hands out SVOX_TILE_URL in loopback mode only when it is loopback; its
    // public default server is never used: tiles are off until the operator names a source.
    QString candidate = setting.trimmed();
    // In loopback mode a non-empty NetworkDefaults tile URL replaces the setting.
    if (net.Loopback() && !net.TileUrl().isEmpty())
        candidate = net.TileUrl();
    if (candidate.isEmpty())
        return QString();
    // A refused template gives an empty result, and the reason goes to `why`.
    return Accept(candidate, net.Loopback(), why) ? candidate : QString();
}

bool TileSource::Accept(const QString &urlTemplate, bool loopbackMode, QString *why)
{
    if (urlTemplate.size() > MaxTemplateLength)
        return Refuse(why, QStringLiteral("tile URL too long"));
    // Each placeholder must appear at least once; their order is not checked.
    for (const char *placeholder : {"{z}", "{x}", "{y}"}) {
        if (!urlTemplate.contains(QLatin1String(placeholder)))
            return Refuse(why, QStringLiteral("tile URL lacks %1").arg(QLatin1String(placeholder)));
    }
    // The template is parsed as a filled-in URL, because the braces would not pass StrictMode.
    const QUrl url(TileUrl(urlTemplate, 0, 0, 0), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) ||
        url.host().isEmpty())
        return Refuse(why, QStringLiteral("tile URL is not an http(s) address"));
    if (!url.userInfo().isEmpty())
        return Refuse(why, QStringLiteral("tile URL carries user information"));
    // Only the host is tested here; scheme and user information were tested above.
    if (loopbackMode && !NetworkDefaults::IsLoopbackHost(url.host()))
        return Refuse(why, QStringLiteral("loopback mode: tile server %1 is not loopback").arg(url.host()));
    return true;
}

// Every occurrence of each placeholder is replaced.
QString TileSource::TileUrl(const QString &urlTemplate, int z, int x, int y)
{
    QString url = urlTemplate;
    url.replace(QLatin1String("{z}"), QString::number(z));
    url.replace(QLatin1String("{x}"), QString::number(x));
    url.replace(QLatin1String("{y}"), QString::number(y));
    return url;
}

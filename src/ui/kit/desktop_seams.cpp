/*
 * Passes clipboard calls straight to the application's clipboard, and opens web addresses through
 * the platform only after WebOpener::open has checked them.
 */
#include "ui/kit/desktop_seams.h"

#include <QClipboard>
#include <QDesktopServices>
#include <QGuiApplication>

namespace zemarill {

void SystemClipboard::setText(const QString &text)
{
    QGuiApplication::clipboard()->setText(text);
}

QString SystemClipboard::text() const
{
    return QGuiApplication::clipboard()->text();
}

bool WebOpener::open(const QUrl &address)
{
    // An invalid address, any scheme other than https, or an address with no host answers false
    // before openChecked runs.
    if (!address.isValid() || address.scheme() != QStringLiteral("https") || address.host().isEmpty())
        return false;
    return openChecked(address);
}

bool SystemWebOpener::openChecked(const QUrl &address)
{
    return QDesktopServices::openUrl(address);
}

} // namespace zemarill

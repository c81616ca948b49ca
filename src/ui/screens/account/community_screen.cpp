/*
 * Builds the community page: an app bar, a clickable wiki card, and below it an empty list that
 * expands. Clicking the card asks the web opener to open the wiki address given at construction; a
 * failure is reported as a window message only if the page is still on its stack. wikiAddress
 * derives that address from the update site by trimming trailing slashes from its path and
 * appending /wiki.html.
 */
#include "ui/screens/account/community_screen.h"

#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/desktop_seams.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/screens/account/account_look.h"
#include "ui/widgets/picture.h"
#include "version.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemarill {

CommunityScreen::CommunityScreen(std::shared_ptr<WebOpener> opener, QUrl wiki)
    : m_opener(opener ? std::move(opener) : std::make_shared<SystemWebOpener>()), m_wiki(std::move(wiki))
{
    setObjectName(QStringLiteral("communityScreen"));
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(appBar(*this, QStringLiteral("Comunidad"), images::communityMenu));
    auto *body = new QVBoxLayout;
    body->setContentsMargins(16, 16, 16, 16);
    body->addWidget(wikiCard());
    body->addWidget(emptyBody(QStringLiteral("communityList"), this), 1);
    page->addLayout(body, 1);
}

QUrl CommunityScreen::wikiAddress()
{
    QUrl site(QString::fromUtf8(updateSite.data(), qsizetype(updateSite.size())), QUrl::StrictMode);
    QString path = site.path();
    // Every trailing slash goes before the suffix is added: a path of "/app//" becomes
    // "/app/wiki.html", and an empty path becomes "/wiki.html".
    while (path.endsWith(u'/'))
        path.chop(1);
    site.setPath(path + QStringLiteral("/wiki.html"));
    return site;
}

void CommunityScreen::openWiki()
{
    // The message is skipped when the page was closed while the opener ran, so nothing reaches a
    // closed page.
    if (!m_opener->open(m_wiki) && isStillShown())
        showWindowMessage(*this, QStringLiteral("No se pudo abrir la wiki."));
}

QWidget *CommunityScreen::wikiCard()
{
    auto *card = new QPushButton(this);
    card->setObjectName(QStringLiteral("wikiCard"));
    card->setAccessibleName(QStringLiteral("Wiki del Ondrelia"));
    card->setCursor(Qt::PointingHandCursor);
    card->setStyleSheet(QStringLiteral("QPushButton#wikiCard { background: white; border: 1.5px solid %1; border-radius: 16px; }"
                                       "QPushButton#wikiCard:focus { border-color: %2; }")
                            .arg(cssColor(themeColor::cardBorder), cssColor(themeColor::brandBlue)));
    auto *row = new QHBoxLayout(card);
    row->setContentsMargins(14, 12, 14, 12);
    row->setSpacing(12);
    auto *book = new Picture(images::loreBook, QSize(40, 40), card);
    // The picture and both labels let clicks through to the card button.
    book->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(book);
    QLabel *title = plainTextLabel(QStringLiteral("Wiki del Ondrelia"), card);
    title->setFont(fontWithPixelSize(displayFamily.toString(), 15, 800));
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(title, 1);
    QLabel *outwards = plainTextLabel(QStringLiteral("↗"), card);
    outwards->setFont(fontWithPixelSize(displayFamily.toString(), 18, 700));
    outwards->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::textFaint)));
    outwards->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(outwards);
    // The button does not size itself by the layout it holds, so its minimum height is taken from
    // the row.
    card->setMinimumHeight(row->sizeHint().height());
    connect(card, &QPushButton::clicked, this, &CommunityScreen::openWiki);
    return card;
}

} // namespace zemarill

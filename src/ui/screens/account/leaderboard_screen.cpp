/*
 * Lays out the ranking page as one column: the app bar titled "Ranking" with its menu image, over
 * an empty body named "rankingList".
 */
#include "ui/screens/account/leaderboard_screen.h"

#include "paint/image_assets.h"
#include "ui/kit/app_bar.h"
#include "ui/screens/account/account_look.h"

#include <QVBoxLayout>

namespace zemarill {

LeaderboardScreen::LeaderboardScreen()
{
    setObjectName(QStringLiteral("leaderboardScreen"));
    setAutoFillBackground(true);
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(appBar(*this, QStringLiteral("Ranking"), images::rankingMenu));
    // Stretch factor 1 gives the body all the height the bar leaves.
    page->addWidget(emptyBody(QStringLiteral("rankingList"), this), 1);
}

} // namespace zemarill

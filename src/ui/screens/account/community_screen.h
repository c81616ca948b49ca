#pragma once

#include "ui/kit/page_stack.h"

#include <QUrl>

#include <functional>
#include <memory>

namespace zemarill {

class WebOpener;

// The community page: the card of the wiki, then the shared challenges, which need a signed-in
// user and the cloud and so never show.
class CommunityScreen : public Page {
    Q_OBJECT
public:
    // Pages open in the system's browser unless an opener is given.
    explicit CommunityScreen(std::shared_ptr<WebOpener> opener = {}, QUrl wiki = wikiAddress());

    // "/wiki.html" on the product's web site; not valid when the build names no site.
    static QUrl wikiAddress();
    // Says so when the browser did not open it.
    void openWiki();

private:
    QWidget *wikiCard();

    std::shared_ptr<WebOpener> m_opener;
    QUrl m_wiki;
};

} // namespace zemarill

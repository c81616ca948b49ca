/*
 * Builds the shop page: an app bar over a scroll area holding an introduction, the XP banner and
 * three sections of cards. Each card's price button is wired to a purchase on a shared
 * ShopScreenState. The screen gives that state its prompts as callbacks: whether the page is still
 * shown, messages, confirm dialogs and the level picker sheet. These callbacks hold a ShownToken
 * or a QPointer rather than the screen itself. One RepeatingAnimation drives every card's pulse;
 * it starts when the page is shown and stops when the page is closed.
 */
#include "ui/screens/shop/shop_screen.h"

#include "models/content_loader.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/experience_keeper.h"
#include "ui/dialogs/confirm_dialog.h"
#include "ui/kit/animations.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/app_scroll_behavior.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/window_root.h"
#include "ui/screens/shop/level_picker_sheet.h"
#include "ui/screens/shop/shop_cards.h"
#include "ui/widgets/picture.h"
#include "ui/widgets/styled_text.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zemarill {
namespace {

const QColor grey = QColor::fromRgba(themeColor::textMuted);
const QColor bannerColor = QColor::fromRgba(themeColor::xpPurple);

// Opens the level sheet over the window that holds the widget and waits for its answer. A widget
// that is gone, or one with no WindowRoot, yields a null challenge at once. A sheet closed without
// a choice has no value and also becomes null, which the state reads as a cancel.
QCoro::Task<ChallengePtr> pickLevel(QPointer<QWidget> where, std::vector<LockedLevel> levels)
{
    WindowRoot *root = where ? WindowRoot::of(where) : nullptr;
    if (!root)
        co_return ChallengePtr();
    auto &sheet = root->open(levelPickerSheet(std::move(levels)), where);
    const std::optional<ChallengePtr> chosen = co_await sheet.answer<ChallengePtr>();
    co_return chosen.value_or(nullptr);
}

QLabel *greyText(const QString &text, bool italic, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, parent);
    label->setWordWrap(true);
    QFont font = fontWithPixelSize(displayFamily.toString(), 12.5);
    font.setItalic(italic);
    label->setFont(font);
    label->setStyleSheet(QStringLiteral("color: %1;").arg(grey.name()));
    return label;
}

} // namespace

// By default, balances come from the app's keepers and the pack from the content loader's async
// load.
ShopScreen::ShopScreen() : ShopScreen(ShopWallet::keepers(), ContentLoader::loadPackAsync) {}

// m_xp is copied from wallet.xp in the initializer list, before the body moves wallet into the
// state; the banner depends on that order. m_content has no parent until setWidget hands it to the
// scroll area at the end.
ShopScreen::ShopScreen(ShopWallet wallet, ShopScreenState::PackLoader loadPack)
    : m_xp(wallet.xp), m_pulse(std::make_unique<RepeatingAnimation>(std::chrono::seconds(2), this)),
      m_scroll(new QScrollArea(this)), m_content(new QWidget)
{
    setObjectName(QStringLiteral("shopScreen"));
    setAutoFillBackground(true);
    // The token is copied into isShown, so a purchase can ask later whether this page is still
    // shown.
    const ShownToken shown(*this);
    // Held weakly, so the message and prompt callbacks can tell whether the screen still exists.
    const QPointer<QWidget> self(this);
    m_state = std::make_shared<ShopScreenState>(
        std::move(wallet),
        ShopPrompts{.isShown = [shown] { return shown.stillShown(); },
                    .showMessage = [self](const QString &text) {
                        // A message that arrives after the screen is destroyed is dropped.
                        if (self)
                            showWindowMessage(*self, text);
                    },
                    .confirm = [self](const QString &content, const QString &title) {
                        // The confirm button reads "Comprar" and carries the object name
                        // "buyButton".
                        return askToConfirm(self, {.title = title, .text = content, .confirmText = QStringLiteral("Comprar"),
                                                   .confirmObjectName = QStringLiteral("buyButton")});
                    },
                    .pickLevel = [self](std::vector<LockedLevel> levels) { return pickLevel(self, std::move(levels)); }},
        std::move(loadPack));

    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->setSpacing(0);
    page->addWidget(appBar(*this, QStringLiteral("Tienda"), images::shopMenu));
    m_scroll->setObjectName(QStringLiteral("shopList"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    // A resizable widget makes the content take the viewport's width. Horizontal scrolling is off,
    // and the transparent backgrounds let the page's own background show through.
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    AppScrollBehavior::applyTo(*m_scroll);
    page->addWidget(m_scroll, 1);

    // addSection and addOffers later fetch this layout with a static_cast to QVBoxLayout, so it
    // must stay a QVBoxLayout.
    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(16, 16, 16, 24);
    column->setSpacing(12);
    column->addWidget(greyText(QStringLiteral("La Máquina premia cada reto resuelto con Chispas de energía — tu XP. Cámbialas "
                                              "aquí por lo que necesites para seguir el Ondrelia."),
                               true, m_content));
    // The banner is parented to m_content, which must already exist.
    column->addWidget(xpBanner());
    addOffers();
    // The content is handed over only after every row has been added.
    m_scroll->setWidget(m_content);
}

// Defined here rather than in the header because destroying the unique_ptr needs
// RepeatingAnimation to be a complete type.
ShopScreen::~ShopScreen() = default;

QWidget *ShopScreen::xpBanner()
{
    auto *banner = new CardFrame(m_content);
    banner->setObjectName(QStringLiteral("xpBanner"));
    banner->setColor(withOpacity(bannerColor, 0.12));
    banner->setBorder(withOpacity(bannerColor, 0.4), 1);
    banner->setRadius(12);
    auto *row = new QHBoxLayout(banner);
    row->setContentsMargins(14, 10, 14, 10);
    row->setSpacing(8);
    row->addWidget(new Picture(images::experience, QSize(22, 22), banner));
    // m_balance must exist before the connection and the first showBalance call, since showBalance
    // writes to it.
    m_balance = plainTextLabel({}, banner);
    m_balance->setObjectName(QStringLiteral("xpBalance"));
    m_balance->setFont(fontWithPixelSize(displayFamily.toString(), 15, 800));
    m_balance->setStyleSheet(QStringLiteral("color: %1;").arg(bannerColor.name()));
    row->addWidget(m_balance, 1);
    // The text is refreshed whenever ExperienceKeeper::xp changes, but the value shown always
    // comes from m_xp.
    connect(&ExperienceKeeper::xp, &ValueNotifier::changed, this, &ShopScreen::showBalance);
    showBalance();
    return banner;
}

void ShopScreen::showBalance()
{
    // A balance of 1200 reads "1200 XP disponibles".
    m_balance->setText(QStringLiteral("%1 XP disponibles").arg(m_xp()));
}

void ShopScreen::addSection(const QString &title, const QString &text)
{
    // This relies on the constructor having set a QVBoxLayout on m_content.
    auto *column = static_cast<QVBoxLayout *>(m_content->layout());
    column->addSpacing(8);
    auto *heading = new StyledText(title, {displayFamily.toString(), 18, 800, QColor::fromRgba(themeColor::ink)}, m_content);
    heading->setObjectName(QStringLiteral("sectionHeader"));
    column->addWidget(heading);
    column->addWidget(greyText(text, false, m_content));
}

void ShopScreen::addOffers()
{
    auto *column = static_cast<QVBoxLayout *>(m_content->layout());
    // Each grid is appended to the column when it is made, so it lands right under the section
    // heading added just before it.
    const auto grid = [&] {
        auto *cells = new QGridLayout;
        cells->setSpacing(12);
        column->addLayout(cells);
        return cells;
    };
    // Cards fill two columns. Gem indices 0–4 go to rows 0, 0, 1, 1, 2, and the fifth sits alone
    // at row 2, column 0.
    const auto place = [](QGridLayout *cells, CardFrame *card, int index) {
        card->setFixedHeight(190);
        cells->addWidget(card, index / 2, index % 2);
    };
    // The button lambdas capture this shared pointer, not the screen, so the state lives as long
    // as any connection does. The connections use this as context, so Qt drops them when the
    // screen is destroyed.
    const std::shared_ptr<ShopScreenState> state = m_state;

    addSection(QStringLiteral("Gemas"),
               QStringLiteral("Como toda variable del Ondrelia, un Cofre solo revela su valor cuando lo abres — dentro "
                              "esperan estas gemas. Úsalas para pedir pistas, o para saltarte un reto bloqueado."));
    QGridLayout *gems = grid();
    // Gem cards take pulse indices 0–4, key cards firstKeyPulse + i (5 and 6), and the chests 7
    // and 8, so the wave runs through the page in order.
    for (int i = 0; i < int(gemPacks.size()); ++i) {
        const GemPack &pack = gemPacks[std::size_t(i)];
        // For "gems_xs" the object name is "gemPack_gems_xs" and the caption "gemas · Básica".
        CardFrame *card = packCard({QStringLiteral("gemPack_") + pack.id.toString(), QColor::fromRgba(pack.color), pack.image, i,
                                    QString::number(pack.gems), QStringLiteral("gemas · ") + pack.label.toString(), pack.price},
                                   *m_pulse);
        // The pack is captured by value, so each button buys its own pack.
        connect(priceButton(*card), &QPushButton::clicked, this, [state, pack] { state->confirmGemPurchase(pack); });
        place(gems, card, i);
    }

    addSection(QStringLiteral("Llaves"),
               QStringLiteral("La prueba de que dominaste lo suficiente para que la Máquina te deje seguir. Abren los cofres "
                              "del camino de niveles; cada 3 normales se funden en 1 maestra — las maestras ya no se "
                              "venden, se ganan fundiendo o al azar completando retos."));
    QGridLayout *keys = grid();
    for (int i = 0; i < int(keyPacks.size()); ++i) {
        const KeyPack &pack = keyPacks[std::size_t(i)];
        CardFrame *card = packCard({QStringLiteral("keyPack_") + pack.id.toString(), QColor::fromRgba(pack.color), pack.image,
                                    firstKeyPulse + i, QString::number(pack.keys), QStringLiteral("llave(s) normal(es)"),
                                    pack.price},
                                   *m_pulse);
        connect(priceButton(*card), &QPushButton::clicked, this, [state, pack] { state->confirmKeyPurchase(pack); });
        place(keys, card, i);
    }

    addSection(QStringLiteral("Cofres especiales"),
               QStringLiteral("Archivos sellados del Ondrelia: consigue de un solo golpe lo que normalmente ganarías jugando."));
    // Chest cards go straight into the column, each with a price button returned for wiring.
    const auto chest = [&](const QString &name, const ShopChest &shown, int pulseIndex) {
        CardFrame *card = chestCard({name, QColor::fromRgba(shown.color), shown.image, pulseIndex, shown.title.toString(),
                                     shown.text.toString(), shown.price},
                                    *m_pulse);
        card->setParent(m_content);
        column->addWidget(card);
        return priceButton(*card);
    };
    connect(chest(QStringLiteral("bigGemChest"), bigGemChest, bigGemChestPulse), &QPushButton::clicked, this,
            [state] { state->buyBigGemChest(); });
    connect(chest(QStringLiteral("levelChest"), levelChest, levelChestPulse), &QPushButton::clicked, this,
            [state] { state->pickLevelToUnlock(); });
    // The final stretch keeps the sections at the top when the content is shorter than the
    // viewport.
    column->addStretch(1);
}

void ShopScreen::showEvent(QShowEvent *event)
{
    Page::showEvent(event);
    // showEvent can arrive many times; starting only when stopped keeps the wave from restarting
    // at its first phase.
    if (!m_pulse->isRunning())
        m_pulse->start();
}

void ShopScreen::pageClosed()
{
    // The pulse runs only while the page is open.
    m_pulse->stop();
}

} // namespace zemarill

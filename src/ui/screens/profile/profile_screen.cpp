/*
 * Builds the profile page: an app bar over a scrolling column that holds a panel with the player's
 * avatar, name and account line, then buttons for the story introduction, signing out, deleting
 * the account and the content licence. The constructor gives a ProfileScreenState the services and
 * a set of prompt callbacks that reach this widget only through guarded pointers, so an action
 * that resumes after the page has closed finds them null instead of using freed widgets. The
 * panel's widgets are built once by buildPlayer and refreshed in place by showPlayer. showPlayer
 * runs whenever a profile or auth holder changes, and once at the end of construction.
 */
#include "ui/screens/profile/profile_screen.h"

#include "engine/base/data_folder.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/auth_manager.h"
#include "services/profile_manager.h"
#include "ui/kit/app_bar.h"
#include "ui/kit/app_scroll_behavior.h"
#include "ui/kit/desktop_seams.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/screens/account/login_screen.h"
#include "ui/screens/profile/player_avatar_circle.h"
#include "ui/screens/profile/profile_dialogs.h"
#include "ui/screens/story/game_intro_screen.h"
#include "ui/widgets/pixel_panel.h"
#include "ui/widgets/styled_text.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zemarill {
namespace {

const QColor panelColor = QColor::fromRgba(themeColor::brandBlue);
const QColor ink = QColor::fromRgba(themeColor::brandBlueDeep);
// actionButton compares its colour to this one by value to pick a matching red border, so a caller
// gets that border only by passing this exact colour.
const QColor danger = QColor::fromRgba(themeColor::dangerRed);

// Gives a bold label in the display font at the given pixel size. Mouse events pass through it to
// the widget beneath, so a pencil drawn over the avatar or inside the name button still lets that
// button take the click.
QLabel *glyph(const QString &text, double pixels, const QColor &color, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, parent);
    label->setFont(fontWithPixelSize(displayFamily.toString(), pixels, 700));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// The avatar with the small white disc of its edit pencil on the lower right.
QWidget *avatarButton(const PlayerAvatar &avatar, const std::optional<QString> &photo, QWidget *parent)
{
    // The fixed 96-pixel holder sets the avatar's size and gives the pencil disc a frame to sit
    // in. Only the holder is returned; buildPlayer finds the circle inside it with findChild.
    auto *holder = new QWidget(parent);
    holder->setFixedSize(96, 96);
    auto *circle = new PlayerAvatarCircle(avatar, photo, 96, false, holder);
    circle->setObjectName(QStringLiteral("profileAvatarEditButton"));
    QLabel *pencil = glyph(QStringLiteral("✎"), 16, ink, holder);
    pencil->setAlignment(Qt::AlignCenter);
    pencil->setFixedSize(26, 26);
    // A 13-pixel radius is half of the 26-pixel side, which turns the white background into a full
    // disc.
    pencil->setStyleSheet(QStringLiteral("color: %1; background: white; border-radius: 13px;").arg(ink.name()));
    // 96 − 26 = 70 on both axes, so the disc's lower-right corner meets the holder's corner and
    // overlaps the circle's edge.
    pencil->move(96 - 26, 96 - 26);
    return holder;
}

} // namespace

// The default constructor uses the real account services and opens addresses through the system
// web opener.
ProfileScreen::ProfileScreen() : ProfileScreen(ProfileServices::accounts(std::make_shared<SystemWebOpener>())) {}

ProfileScreen::ProfileScreen(ProfileServices services) : m_content(new QWidget), m_player(new QVBoxLayout)
{
    setObjectName(QStringLiteral("profileScreen"));
    setAutoFillBackground(true);
    // The prompts capture a shown token and guarded pointers, never a raw this. The state is
    // shared and its coroutines may resume after this screen is destroyed; a QPointer turns null
    // then, and each prompt checks it before use.
    const ShownToken shown(*this);
    const QPointer<QWidget> self(this);
    const QPointer<Page> page(this);
    m_state = std::make_shared<ProfileScreenState>(
        std::move(services),
        ProfilePrompts{.isShown = [shown] { return shown.stillShown(); },
                       .showMessage = [self](const QString &text) {
                           // Once the screen is gone, the message is dropped.
                           if (self)
                               showWindowMessage(*self, text);
                       },
                       .askName = [self](QString current) { return askForName(self, current); },
                       .askAvatar = [self] { return askForAvatar(self); },
                       .confirmSignOut = [self] { return askToSignOut(self); },
                       .confirmDeleteAccount = [self] { return askToDeleteAccount(self); },
                       .openLogin = [page] {
                           // Without a page stack nothing happens. Otherwise the login screen is
                           // pushed first, and the pages beneath it are removed afterwards, so the
                           // stack is never empty. top is read before the unique_ptr is moved,
                           // because login is empty after the move.
                           PageStack *stack = page ? page->pageStack() : nullptr;
                           if (!stack)
                               return;
                           auto login = std::make_unique<LoginScreen>();
                           const Page *top = login.get();
                           stack->push(std::move(login));
                           stack->removeAllBeneath(top);
                       }});

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(appBar(*this, QStringLiteral("Perfil"), images::profileMenu));
    // The content widget follows the viewport's width, and the horizontal bar is off, so the
    // column fits the page width and only scrolls vertically. Neither the viewport nor the content
    // fills its background, so the page's own background shows through.
    auto *scroll = new QScrollArea(this);
    scroll->setObjectName(QStringLiteral("profileList"));
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->viewport()->setAutoFillBackground(false);
    m_content->setAutoFillBackground(false);
    AppScrollBehavior::applyTo(*scroll);
    layout->addWidget(scroll, 1);

    auto *column = new QVBoxLayout(m_content);
    column->setContentsMargins(20, 20, 20, 24);
    column->setSpacing(0);
    // m_player was created without a parent in the initializer list; setLayout gives it one.
    // buildPlayer later reaches this inside widget through m_player->parentWidget().
    auto *inside = new QWidget;
    inside->setLayout(m_player);
    m_player->setContentsMargins(0, 0, 0, 0);
    m_player->setSpacing(0);
    auto *panel = new PixelPanel({panelColor, darkenColor(panelColor), QMargins(16, 16, 16, 16), 20, 7}, inside, m_content);
    panel->setObjectName(QStringLiteral("profilePanel"));
    column->addWidget(panel);

    column->addSpacing(24);
    // The empty icon string keeps the label to the text alone; the book image is set as a real
    // icon afterwards.
    QPushButton *chapter = actionButton(QStringLiteral("Capítulo #1"), QStringLiteral("storyIntroButton"), {}, ink);
    chapter->setIcon(QIcon(dataPath(images::loreBook.toString())));
    chapter->setIconSize(QSize(20, 20));
    connect(chapter, &QPushButton::clicked, this, [this] {
        // If the page is not on a stack, a click does nothing.
        if (PageStack *stack = pageStack())
            stack->push(std::make_unique<GameIntroScreen>());
    });
    column->addWidget(chapter);
    column->addSpacing(12);
    // Each lambda holds its own copy of the shared pointer, so the state stays alive while a
    // started action runs, even if the screen closes.
    const std::shared_ptr<ProfileScreenState> state = m_state;
    QPushButton *signOut = actionButton(QStringLiteral("Cerrar sesión"), QStringLiteral("signOutAction"), QStringLiteral("⇥"), ink);
    connect(signOut, &QPushButton::clicked, this, [state] { state->confirmSignOut(); });
    column->addWidget(signOut);
    column->addSpacing(12);
    QPushButton *remove = actionButton(QStringLiteral("Eliminar cuenta"), QStringLiteral("deleteAccountAction"), QStringLiteral("🗑"), danger);
    connect(remove, &QPushButton::clicked, this, [state] { state->confirmDeleteAccount(); });
    column->addWidget(remove);

    column->addSpacing(20);
    m_licenseBadge = accessibleButton(QStringLiteral("CC BY-NC-ND 4.0"), QStringLiteral("licenseBadge"), m_content);
    m_licenseBadge->setToolTip(QStringLiteral("Licencia del contenido"));
    m_licenseBadge->setCursor(Qt::PointingHandCursor);
    m_licenseBadge->setFont(fontWithPixelSize(displayFamily.toString(), 12, 700));
    // The placeholders are filled by number, not by where they appear. %1 is ink and is used only
    // for the focus border, %2 is the muted text colour and %3 is the resting border.
    m_licenseBadge->setStyleSheet(QStringLiteral("QPushButton { color: %2; background: transparent; border: 1.5px solid %3;"
                                                 " border-radius: 14px; padding: 4px 14px; }"
                                                 "QPushButton:focus { border-color: %1; }")
                                      .arg(ink.name(), cssColor(themeColor::textMuted), cssColor(themeColor::lineStrong)));
    connect(m_licenseBadge, &QPushButton::clicked, this, [state] { state->openLicense(); });
    column->addWidget(m_licenseBadge, 0, Qt::AlignHCenter);
    // The trailing stretch keeps the items at the top when the column is shorter than the
    // viewport.
    column->addStretch(1);
    scroll->setWidget(m_content);

    const ProfileManager &profile = ProfileManager::instance();
    // The static_cast puts the four holders into one list of their common base type. Then any
    // change to the name, avatar, photo or signed-in user re-runs showPlayer.
    for (const ValueNotifier *holder : {static_cast<const ValueNotifier *>(&profile.displayName()),
                                        static_cast<const ValueNotifier *>(&profile.avatarId()),
                                        static_cast<const ValueNotifier *>(&profile.photoUrl()),
                                        static_cast<const ValueNotifier *>(&AuthManager::instance().user())})
        connect(holder, &ValueNotifier::changed, this, &ProfileScreen::showPlayer);
    showPlayer();
}

ProfileScreen::~ProfileScreen() = default;

QPushButton *ProfileScreen::actionButton(const QString &text, const QString &objectName, const QString &icon,
                                         const QColor &color)
{
    // The visible label puts the icon two spaces before the text, but the accessible name is the
    // text alone. For example, "⇥  Cerrar sesión" is shown, while "Cerrar sesión" is announced.
    QPushButton *button = accessibleButton(icon.isEmpty() ? text : icon + QStringLiteral("  ") + text, objectName, m_content);
    button->setAccessibleName(text);
    button->setCursor(Qt::PointingHandCursor);
    button->setFont(fontWithPixelSize(displayFamily.toString(), 15, 700));
    // Only the danger colour gets a border in its own red; every other colour gets the shared
    // medium line. On hover or focus, the background is the text colour at 8% opacity.
    const QString border = color == danger ? danger.name() : cssColor(themeColor::lineMedium);
    button->setStyleSheet(QStringLiteral("QPushButton { color: %1; background: transparent; border: 2px solid %2;"
                                         " border-radius: 14px; padding: 12px; }"
                                         "QPushButton:focus, QPushButton:hover { background: %3; }")
                              .arg(color.name(), border, withOpacity(color, 0.08).name(QColor::HexArgb)));
    return button;
}

void ProfileScreen::showPlayer()
{
    const ProfileManager &profile = ProfileManager::instance();
    const QString avatarId = profile.avatarId().value();
    // The stored photo is used only when the avatar id is "avatar_google". With any other id, the
    // stock avatar shows even if a photo address is stored.
    const std::optional<QString> photo = avatarId == u"avatar_google" ? profile.photoUrl().value() : std::nullopt;
    const std::optional<QString> name = profile.displayName().value();
    const std::optional<CloudUser> &user = AuthManager::instance().user().value();
    // The widgets are built on the first call only; every later call updates them.
    if (!m_avatar)
        buildPlayer();
    // The row's controls stay the same widgets, so the keyboard focus and a screen reader keep their place.
    m_avatar->showAvatar(avatarById(avatarId), photo);
    m_shownName->setText(name.value_or(QStringLiteral("Jugador")));
    // The button has no text of its own, so its minimum size is taken from its row layout after
    // the name changes. This lets a longer name widen it.
    m_nameButton->setMinimumSize(m_nameButton->layout()->sizeHint());
    // Nobody is ever signed in, so the line names no account.
    m_account->setText(user ? user->displayName.value_or(QString()) : QString());
}

void ProfileScreen::buildPlayer()
{
    QWidget *inside = m_player->parentWidget();
    const std::shared_ptr<ProfileScreenState> state = m_state;
    // The circle starts with no photo; showPlayer, its only caller, passes the right photo
    // immediately after.
    QWidget *avatar = avatarButton(avatarById(ProfileManager::instance().avatarId().value()), std::nullopt, inside);
    m_avatar = avatar->findChild<PlayerAvatarCircle *>();
    // The pencil over the circle ignores the mouse, so a click anywhere on the avatar reaches the
    // circle and starts pickAvatar.
    connect(m_avatar, &QAbstractButton::clicked, this, [state] { state->pickAvatar(); });
    m_player->addWidget(avatar, 0, Qt::AlignHCenter);
    m_player->addSpacing(14);

    m_nameButton = new QPushButton(inside);
    m_nameButton->setObjectName(QStringLiteral("profileNameButton"));
    m_nameButton->setAccessibleName(QStringLiteral("Cambiar el nombre"));
    m_nameButton->setCursor(Qt::PointingHandCursor);
    m_nameButton->setFlat(true);
    m_nameButton->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; }"));
    // The name and its pencil sit in a layout inside the flat button and ignore the mouse, so the
    // whole row is one click target with one accessible name.
    auto *row = new QHBoxLayout(m_nameButton);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(6);
    m_shownName = new StyledText(QStringLiteral("Jugador"), {displayFamily.toString(), 20, 900, Qt::white}, m_nameButton);
    m_shownName->setObjectName(QStringLiteral("profileName"));
    m_shownName->setShadows(pixelTextOutline());
    m_shownName->setAttribute(Qt::WA_TransparentForMouseEvents);
    row->addWidget(m_shownName);
    row->addWidget(glyph(QStringLiteral("✎"), 18, withOpacity(Qt::white, 0.7), m_nameButton));
    connect(m_nameButton, &QPushButton::clicked, this, [state] {
        // The stored name is read at click time, and is empty if none is set. The "Jugador"
        // fallback shown on screen is never offered as the current name.
        state->editName(ProfileManager::instance().displayName().value().value_or(QString()));
    });
    m_player->addWidget(m_nameButton, 0, Qt::AlignHCenter);
    m_player->addSpacing(4);

    // The label starts empty; showPlayer fills it.
    m_account = glyph(QString(), 13, withOpacity(Qt::white, 0.7), inside);
    m_account->setObjectName(QStringLiteral("accountLine"));
    m_account->setAlignment(Qt::AlignCenter);
    m_player->addWidget(m_account);
}

} // namespace zemarill

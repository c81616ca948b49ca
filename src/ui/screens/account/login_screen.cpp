/*
 * Builds the sign-in screen's widgets and ties them to a LoginScreenState, which keeps the busy
 * flag and the error without widgets. The screen hands the state callbacks that reach it through a
 * QPointer, so they do nothing once the screen is destroyed. The auth user's changes reach the
 * state through a weak pointer. The first showState builds the panel. After that, each change only
 * sets the error text and shows or hides three parts: the progress bar, the sign-in choices and
 * the error. When a signed-in user appears while the screen is shown, the state asks for home, and
 * the page stack puts the factory's page in this one's place.
 */
#include "ui/screens/account/login_screen.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/auth_manager.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/screens/account/account_look.h"
#include "ui/widgets/pixel_panel.h"
#include "ui/widgets/styled_text.h"

#include <QLabel>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// Filled behind everything in paintEvent; the scroll area's viewport and content are kept unfilled
// so this colour shows through.
const QColor background = QColor::fromRgba(themeColor::brandBlueLight);
const QColor panelColor = QColor::fromRgba(themeColor::brandBlue);

// Outlined white text in the display family; the outline width goes to pixelTextOutline, whose
// result becomes the label's shadows.
StyledText *whiteText(const QString &text, double pixels, int weight, double outline, const QString &objectName)
{
    auto *label = new StyledText(text, {displayFamily.toString(), pixels, weight, Qt::white});
    label->setObjectName(objectName);
    label->setShadows(pixelTextOutline(outline));
    return label;
}

} // namespace

// Uses the auth manager's account as the real source of Google sign-in and of the current user.
LoginScreen::LoginScreen(PageFactory makeHome) : LoginScreen(LoginScreenState::Account::manager(), std::move(makeHome)) {}

LoginScreen::LoginScreen(LoginScreenState::Account account, PageFactory makeHome) : m_panel(new QVBoxLayout)
{
    setObjectName(QStringLiteral("loginScreen"));

    // The token is copied into isShown, so the state can ask later, after a sign-in has awaited,
    // whether this screen is still shown.
    const ShownToken shown(*this);
    // The QPointer goes null when the screen is destroyed. The state can outlive the screen during
    // a sign-in, and then its callbacks do nothing instead of touching a deleted widget.
    const QPointer<LoginScreen> self(this);
    m_state = std::make_shared<LoginScreenState>(
        std::move(account),
        LoginScreenState::Screen{.isShown = [shown] { return shown.stillShown(); },
                                 .changed = [self] {
                                     if (self)
                                         self->showState();
                                 },
                                 .showMessage = [self](const QString &text) {
                                     if (self)
                                         showWindowMessage(*self, text);
                                 },
                                 .goHome = [self, makeHome = std::move(makeHome)] {
                                     // The stack is looked up when home is asked for. If the
                                     // screen is gone, is on no stack, or was given no factory,
                                     // nothing happens and the screen stays.
                                     PageStack *stack = self ? self->pageStack() : nullptr;
                                     if (stack && makeHome)
                                         stack->replace(makeHome());
                                 }});
    // A weak pointer, so the connection does not keep the state alive; with this screen as
    // context, the connection also ends when the screen is destroyed.
    const std::weak_ptr<LoginScreenState> state = m_state;
    connect(&AuthManager::instance().user(), &ValueNotifier::changed, this, [state] {
        if (const auto alive = state.lock())
            alive->onUserChanged();
    });

    // The panel is centred vertically by equal stretches above and below it and horizontally by
    // its alignment. It has 24-pixel margins around it and is at most 420 wide, and it scrolls
    // when the window is too short.
    auto *scroll = new QScrollArea(this);
    scroll->setFrameShape(QFrame::NoFrame);
    scroll->setWidgetResizable(true);
    scroll->viewport()->setAutoFillBackground(false);
    auto *centre = new QWidget;
    auto *around = new QVBoxLayout(centre);
    around->setContentsMargins(24, 24, 24, 24);
    auto *inside = new QWidget;
    inside->setLayout(m_panel);
    m_panel->setContentsMargins(0, 0, 0, 0);
    m_panel->setSpacing(0);
    // The panel's edge is its own colour darkened; it holds the widget whose layout is m_panel.
    auto *panel = new PixelPanel({panelColor, darkenColor(panelColor), QMargins(24, 24, 24, 24), 20, 7}, inside, centre);
    panel->setObjectName(QStringLiteral("loginPanel"));
    panel->setMaximumWidth(420);
    around->addStretch(1);
    around->addWidget(panel, 0, Qt::AlignHCenter);
    around->addStretch(1);
    scroll->setWidget(centre);
    centre->setAutoFillBackground(false); // setWidget turned it on
    auto *page = new QVBoxLayout(this);
    page->setContentsMargins(0, 0, 0, 0);
    page->addWidget(scroll);
    // The first call builds the panel, because m_error is still null here.
    showState();
}

LoginScreen::~LoginScreen() = default;

void LoginScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), background);
}

void LoginScreen::buildPanel()
{
    // Every part's widget is given this widget as parent, so it lives as long as the panel does.
    QWidget *inside = m_panel->parentWidget();
    // Each part's widgets and gaps go in and out together; a gap is an empty widget, so that a
    // hidden part leaves no gap behind.
    const auto add = [&](std::vector<QWidget *> &part, QWidget *widget, Qt::Alignment alignment = {}) {
        widget->setParent(inside);
        m_panel->addWidget(widget, 0, alignment);
        part.push_back(widget);
    };
    const auto gap = [&](std::vector<QWidget *> &part, int height) {
        auto *space = new QWidget(inside);
        space->setFixedHeight(height);
        add(part, space);
    };
    // The title and subtitle are kept in a local list that is dropped at the end, so nothing ever
    // hides them.
    std::vector<QWidget *> always;
    add(always, whiteText(QStringLiteral("Zemarill"), 30, 900, 2, QStringLiteral("loginTitle")), Qt::AlignHCenter);
    gap(always, 8);
    add(always, whiteText(QStringLiteral("Inicia sesión para guardar tu progreso"), 14, 700, 1.5,
                          QStringLiteral("loginSubtitle")),
        Qt::AlignHCenter);
    gap(always, 28);

    // The busy part is an indeterminate progress bar between two 12-pixel gaps; showState shows it
    // only while a sign-in runs.
    gap(m_busy, 12);
    auto *progress = new QProgressBar;
    progress->setObjectName(QStringLiteral("loginProgress"));
    // A range of 0 to 0 makes QProgressBar show a busy indicator instead of a value.
    progress->setRange(0, 0);
    progress->setTextVisible(false);
    progress->setFixedSize(160, 6);
    add(m_busy, progress, Qt::AlignHCenter);
    gap(m_busy, 12);

    // The button lambdas hold copies of the shared pointer, so the state lives at least as long as
    // the buttons. A click starts a sign-in task that nothing awaits.
    const std::shared_ptr<LoginScreenState> state = m_state;
    // Asked once, while the panel is built: the panel is never rebuilt, so later changes in
    // availability do not change between button and notice.
    if (state->offersGoogle()) {
        QPushButton *google = providerButton(QStringLiteral("Continuar con Google"), QStringLiteral("googleButton"), false, inside);
        connect(google, &QPushButton::clicked, this, [state] { state->signInWithGoogle(); });
        add(m_choices, google, Qt::AlignHCenter);
    } else {
        QLabel *notice = plainTextLabel(QStringLiteral("Google Sign-In no está disponible en este dispositivo"), inside);
        notice->setObjectName(QStringLiteral("googleNotice"));
        notice->setWordWrap(true);
        notice->setAlignment(Qt::AlignCenter);
        notice->setFont(fontWithPixelSize(displayFamily.toString(), 13, 600));
        notice->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::whiteText)));
        add(m_choices, notice);
    }
    gap(m_choices, 14);
    // Pressing it only shows a window message through the state; no sign-in starts.
    QPushButton *apple = providerButton(QStringLiteral("Continuar con Apple (próximamente)"), QStringLiteral("appleButton"), true, inside);
    connect(apple, &QPushButton::clicked, this, [state] { state->appleComingSoon(); });
    add(m_choices, apple, Qt::AlignHCenter);

    // The error part is a gap and a white, word-wrapped label whose text showState sets from the
    // state's error.
    gap(m_errorPart, 16);
    m_error = plainTextLabel(QString(), inside);
    m_error->setObjectName(QStringLiteral("loginError"));
    m_error->setWordWrap(true);
    m_error->setStyleSheet(QStringLiteral("color: white;"));
    add(m_errorPart, m_error);
}

void LoginScreen::showState()
{
    // The panel's parts are made once and shown or hidden, so a button that stays is the same widget.
    if (!m_error)
        buildPanel();
    // The three parts follow the state. During a sign-in the error is reset and busy is true, so
    // only the progress bar shows. After a failure busy is false and the error is set, so the
    // choices and the message show together.
    const bool busy = m_state->isBusy();
    const std::optional<QString> &error = m_state->error();
    m_error->setText(error.value_or(QString()));
    for (QWidget *widget : m_busy)
        widget->setVisible(busy);
    for (QWidget *widget : m_choices)
        widget->setVisible(!busy);
    for (QWidget *widget : m_errorPart)
        widget->setVisible(error.has_value());
}

} // namespace zemarill

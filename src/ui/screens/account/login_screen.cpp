#include "ui/screens/account/login_screen.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/auth_manager.h"
#include "ui/kit/clear_layout.h"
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

const QColor background = QColor::fromRgba(themeColor::brandBlueLight);
const QColor panelColor = QColor::fromRgba(themeColor::brandBlue);

StyledText *whiteText(const QString &text, double pixels, int weight, double outline, const QString &objectName)
{
    auto *label = new StyledText(text, {displayFamily.toString(), pixels, weight, Qt::white});
    label->setObjectName(objectName);
    label->setShadows(pixelTextOutline(outline));
    return label;
}

} // namespace

LoginScreen::LoginScreen(PageFactory makeHome) : LoginScreen(LoginScreenState::Account::manager(), std::move(makeHome)) {}

LoginScreen::LoginScreen(LoginScreenState::Account account, PageFactory makeHome) : m_panel(new QVBoxLayout)
{
    setObjectName(QStringLiteral("loginScreen"));

    const ShownToken shown(*this);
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
                                     PageStack *stack = self ? self->pageStack() : nullptr;
                                     if (stack && makeHome)
                                         stack->replace(makeHome());
                                 }});
    const std::weak_ptr<LoginScreenState> state = m_state;
    connect(&AuthManager::instance().user(), &ValueNotifier::changed, this, [state] {
        if (const auto alive = state.lock())
            alive->onUserChanged();
    });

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
    showState();
}

LoginScreen::~LoginScreen() = default;

void LoginScreen::paintEvent(QPaintEvent *)
{
    QPainter(this).fillRect(rect(), background);
}

void LoginScreen::showState()
{
    clearLayout(*m_panel);
    QWidget *inside = m_panel->parentWidget();
    const auto add = [&](QWidget *widget, Qt::Alignment alignment = {}) {
        widget->setParent(inside);
        m_panel->addWidget(widget, 0, alignment);
    };
    add(whiteText(QStringLiteral("Zemarill"), 30, 900, 2, QStringLiteral("loginTitle")), Qt::AlignHCenter);
    m_panel->addSpacing(8);
    add(whiteText(QStringLiteral("Inicia sesión para guardar tu progreso"), 14, 700, 1.5, QStringLiteral("loginSubtitle")),
        Qt::AlignHCenter);
    m_panel->addSpacing(28);
    if (m_state->isBusy()) {
        auto *progress = new QProgressBar;
        progress->setObjectName(QStringLiteral("loginProgress"));
        progress->setRange(0, 0);
        progress->setTextVisible(false);
        progress->setFixedSize(160, 6);
        m_panel->addSpacing(12);
        add(progress, Qt::AlignHCenter);
        m_panel->addSpacing(12);
    } else {
        const std::shared_ptr<LoginScreenState> state = m_state;
        if (state->offersGoogle()) {
            QPushButton *google = providerButton(QStringLiteral("Continuar con Google"), QStringLiteral("googleButton"), false, inside);
            connect(google, &QPushButton::clicked, this, [state] { state->signInWithGoogle(); });
            add(google, Qt::AlignHCenter);
        } else {
            QLabel *notice = plainTextLabel(QStringLiteral("Google Sign-In no está disponible en este dispositivo"), inside);
            notice->setObjectName(QStringLiteral("googleNotice"));
            notice->setWordWrap(true);
            notice->setAlignment(Qt::AlignCenter);
            notice->setFont(fontWithPixelSize(displayFamily.toString(), 13, 600));
            notice->setStyleSheet(QStringLiteral("color: rgba(255, 255, 255, 178);"));
            add(notice);
        }
        m_panel->addSpacing(14);
        QPushButton *apple = providerButton(QStringLiteral("Continuar con Apple (próximamente)"), QStringLiteral("appleButton"), true, inside);
        connect(apple, &QPushButton::clicked, this, [state] { state->appleComingSoon(); });
        add(apple, Qt::AlignHCenter);
    }
    if (const std::optional<QString> &error = m_state->error()) {
        m_panel->addSpacing(16);
        QLabel *shown = plainTextLabel(*error, inside);
        shown->setObjectName(QStringLiteral("loginError"));
        shown->setWordWrap(true);
        shown->setStyleSheet(QStringLiteral("color: white;"));
        add(shown);
    }
}

} // namespace zemarill

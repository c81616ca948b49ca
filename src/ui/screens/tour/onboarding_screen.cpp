/*
 * Builds the tour screen's widgets and connects them to an OnboardingScreenState, which holds the
 * page index and the two ways out. The state reaches the widgets only through the Screen callbacks
 * set here: showPage moves the pager and refreshes the buttons, openLevelZero pushes the tutorial
 * workspace onto the page stack, and close removes this screen. The buttons call the state, never
 * the pager directly. The pager's swipes report back to the state so that its index follows the
 * pager.
 */
#include "ui/screens/tour/onboarding_screen.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/labels.h"
#include "ui/screens/challenge/challenge_screen.h"
#include "ui/screens/tour/onboarding_page_views.h"
#include "ui/screens/tour/onboarding_pages.h"
#include "ui/screens/tour/tour_pager.h"
#include "ui/widgets/line_icon.h"
#include "ui/widgets/theme_widgets.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

const QColor ink = QColor::fromRgba(themeColor::brandBlueDeep);

// This is the default factory when the caller gives none, so the tutorial opens in a
// ChallengeScreen.
std::unique_ptr<Page> challengeWorkspace(ChallengeOpening opening)
{
    return std::make_unique<ChallengeScreen>(std::move(opening));
}

QPushButton *filledButton(const QString &text, const QString &objectName, QWidget *parent)
{
    QPushButton *button = accessibleButton(text, objectName, parent);
    setThemeRole(*button, ThemeRole::filledButton);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

} // namespace

OnboardingScreen::OnboardingScreen(ContentPackPtr pack, WorkspaceFactory makeWorkspace, OnboardingScreenState::Flags flags)
    : m_pager(new TourPager(this)), m_dots(new PageDots(onboardingPageCount, this)), m_backSpace(new QWidget(this)),
      m_back(accessibleButton(QStringLiteral("Atrás"), QStringLiteral("tourBackButton"), this)),
      m_next(filledButton(QStringLiteral("Siguiente"), QStringLiteral("tourNextButton"), this)),
      m_start(filledButton(QStringLiteral("Empezar Nivel 0"), QStringLiteral("tourStartButton"), this))
{
    setObjectName(QStringLiteral("onboardingScreen"));
    setAutoFillBackground(true);
    if (!makeWorkspace)
        makeWorkspace = challengeWorkspace;
    // The state is shared, and its coroutines keep it alive, so these callbacks can outlive this
    // widget. For that reason they capture a QPointer or a shown token rather than this.
    const ShownToken shown(*this);
    const QPointer<OnboardingScreen> self(this);
    m_state = std::make_shared<OnboardingScreenState>(
        std::move(pack), std::move(flags),
        OnboardingScreenState::Screen{
            .isShown = [shown] { return shown.stillShown(); },
            .showPage = [self](int index) {
                // A coroutine can resume after the screen is deleted, so the page change is
                // dropped if the screen is gone.
                if (!self)
                    return;
                self->m_pager->moveTo(index);
                self->showButtons();
            },
            .openLevelZero = [self, makeWorkspace](ChallengeOpening opening) -> std::optional<Completion> {
                // With no stack, because the screen is gone or not pushed, the tutorial cannot
                // open. Returning nullopt lets startLevelZero go straight on to close.
                PageStack *stack = self ? self->pageStack() : nullptr;
                if (!stack)
                    return std::nullopt;
                std::unique_ptr<Page> workspace = makeWorkspace(std::move(opening));
                // The completion is taken before push moves the workspace out of its unique_ptr,
                // which is empty afterwards.
                const Completion closed = workspace->closing();
                stack->push(std::move(workspace));
                return closed;
            },
            .close = [self] {
                // Only a screen that still exists and has a stack closes itself.
                if (PageStack *stack = self ? self->pageStack() : nullptr)
                    stack->close(self);
            }});

    QPushButton *skip = accessibleButton(QStringLiteral("Saltar"), QStringLiteral("tourSkipButton"), this);
    const QString textButton = QStringLiteral("QPushButton { background: transparent; border: none; color: %1; padding: 8px 14px;"
                                              " font-weight: 700; } QPushButton:focus { background: %2;"
                                              " border-radius: 12px; }")
                                   .arg(ink.name(), cssColor(themeColor::brandBlueDeepFocus));
    // Saltar and Atrás are plain text buttons: transparent, in the ink colour, with a rounded
    // background when focused.
    for (QPushButton *button : {skip, m_back}) {
        button->setStyleSheet(textButton);
        button->setCursor(Qt::PointingHandCursor);
        button->setFont(fontWithPixelSize(displayFamily.toString(), 15, 700));
    }
    m_start->setIcon(lineIcon(LineIcon::play, Qt::white));
    m_start->setIconSize(QSize(18, 18));

    // Pages are added in the order the state counts them: the five from the array, then Vor's.
    // goTo and isLastPage rely on that total of onboardingPageCount.
    for (const OnboardingPageData &page : onboardingPages)
        m_pager->addPage(buildPage(page));
    m_pager->addPage(buildPage(vorPage));

    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(16, 12, 16, 16);
    column->setSpacing(0);
    column->addWidget(skip, 0, Qt::AlignRight);
    column->addWidget(m_pager, 1);
    column->addSpacing(8);
    column->addWidget(m_dots, 0, Qt::AlignHCenter);
    column->addSpacing(12);
    auto *row = new QHBoxLayout;
    // The 64-pixel spacer is visible only on the first page, where the back button is hidden (see
    // showButtons).
    m_backSpace->setFixedWidth(64);
    row->addWidget(m_backSpace);
    row->addWidget(m_back);
    row->addStretch(1);
    row->addWidget(m_next);
    row->addWidget(m_start);
    column->addLayout(row);

    // The connections capture the shared state, not this. skip and startLevelZero return
    // coroutines that keep running without being awaited here.
    const std::shared_ptr<OnboardingScreenState> state = m_state;
    connect(skip, &QPushButton::clicked, this, [state] { state->skip(); });
    connect(m_back, &QPushButton::clicked, this, [state] { state->back(); });
    connect(m_next, &QPushButton::clicked, this, [state] { state->next(); });
    connect(m_start, &QPushButton::clicked, this, [state] { state->startLevelZero(); });
    // A swipe reports the page the pager settled on. goTo ignores it when it equals the current
    // page. Otherwise goTo records it, and showPage moves the pager to the target it already has.
    connect(m_pager, &TourPager::swipedTo, this, [state](int index) { state->pagerSettled(index); });
    // Called once here because goTo skips index 0 at the start, so showPage never runs for the
    // first page.
    showButtons();
}

OnboardingScreen::~OnboardingScreen() = default;

void OnboardingScreen::showButtons()
{
    // Exactly one of back and its spacer, and exactly one of next and start, is visible. With six
    // pages, index 0 shows the spacer and Siguiente, and index 5 shows Atrás and Empezar Nivel 0.
    m_backSpace->setVisible(m_state->isFirstPage());
    m_back->setVisible(!m_state->isFirstPage());
    m_next->setVisible(!m_state->isLastPage());
    m_start->setVisible(m_state->isLastPage());
    m_dots->setCurrent(m_state->pageIndex());
}

} // namespace zemarill

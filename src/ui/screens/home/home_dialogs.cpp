/*
 * Opens the home's modal dialogs as coroutines: each finds the WindowRoot of its anchor, opens a
 * DialogOverlay there and waits for the overlay's answer. askInWindow turns a Prompt's actions
 * into DialogActions and moves any title picture into the body. chooseSecretLevelInWindow fills a
 * column with SecretLevelCard buttons, and each card finishes the dialog with its 1-based place,
 * so 0 stays free for "Cerrar". Each card grows in through a GrowEffect driven by an
 * AnimatedValue, and the effect is removed when the animation ends.
 */
#include "ui/screens/home/home_dialogs.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/animations.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/labels.h"
#include "ui/kit/window_root.h"
#include "ui/widgets/line_icon.h"
#include "ui/widgets/picture.h"

#include <QAbstractButton>
#include <QGraphicsEffect>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// Draws its widget scaled about its centre: how the secret levels' cards grow in.
class GrowEffect : public QGraphicsEffect {
public:
    using QGraphicsEffect::QGraphicsEffect;

    // Called on every valueChanged of the card's AnimatedValue; update() asks for a redraw, so
    // each step of the animation is painted at its new scale.
    void setScale(double scale)
    {
        m_scale = scale;
        update();
    }

protected:
    void draw(QPainter *painter) override
    {
        QPoint offset;
        // The source pixmap and its offset are in the widget's logical coordinates. Scaling about
        // the rectangle's centre keeps the card centred: at scale 0.5 a card 200 wide is drawn 100
        // wide, 50 in from each side.
        const QPixmap picture = sourcePixmap(Qt::LogicalCoordinates, &offset);
        const QPointF centre = QRectF(offset, picture.deviceIndependentSize()).center();
        painter->save();
        painter->translate(centre);
        painter->scale(m_scale, m_scale);
        // Translating to the centre and then drawing at offset minus centre puts the pixmap back
        // in its place before the scale applies.
        painter->drawPixmap(QPointF(offset) - centre, picture);
        painter->restore();
    }

private:
    // Until the first setScale arrives the card is drawn at zero size, so it does not flash at
    // full size before it grows.
    double m_scale = 0;
};

// A secret level's card, which closes its dialog with the level's place. A button, so that the
// pointer, the keys and assistive technology choose it alike; the card is drawn inside it.
class SecretLevelCard : public QAbstractButton {
public:
    // The CardFrame is the only visible face of the card; the button around it only lays it out
    // and takes clicks and focus. chosen runs on clicked, which the pointer, the Space key and an
    // accessibility press all emit.
    SecretLevelCard(const Challenge &level, std::function<void()> chosen)
    {
        setObjectName(QStringLiteral("secretLevelCard"));
        setAccessibleName(level.title);
        setCursor(Qt::PointingHandCursor);
        // m_card is already built at this point, because its member initializer runs before the
        // constructor body, with this as its parent.
        auto *card = m_card;
        card->setColor(QColor::fromRgba(themeColor::secretCardRaised));
        card->setRadius(14);
        // Sets the unfocused border right away, so the card has a border before any focus change
        // happens.
        showFocus(false);
        auto *fill = new QVBoxLayout(this);
        fill->setContentsMargins(0, 0, 0, 0);
        fill->addWidget(card);
        auto *row = new QHBoxLayout(card);
        row->setContentsMargins(14, 12, 14, 12);
        row->setSpacing(10);
        QLabel *spark = plainTextLabel(QStringLiteral("⚡"), card);
        spark->setFont(fontWithPixelSize(displayFamily.toString(), 20));
        row->addWidget(spark);
        QLabel *title = plainTextLabel(level.title, card);
        title->setObjectName(QStringLiteral("secretLevelTitle"));
        title->setWordWrap(true);
        title->setFont(fontWithPixelSize(displayFamily.toString(), 15, 700));
        title->setStyleSheet(QStringLiteral("color: white;"));
        row->addWidget(title, 1);
        auto *play = new QLabel(card);
        play->setPixmap(lineIcon(LineIcon::play, QColor::fromRgba(themeColor::secretCyan)).pixmap(22, 22));
        row->addWidget(play);
        connect(this, &QAbstractButton::clicked, this, std::move(chosen));

        // The effect is installed before the animation starts, so the card's first paint already
        // goes through the scale.
        auto *grow = new GrowEffect(this);
        setGraphicsEffect(grow);
        auto *growth = new AnimatedValue(*this);
        connect(growth, &AnimatedValue::valueChanged, grow, &GrowEffect::setScale);
        // Removing the effect once the growth ends lets the card paint directly again. Qt deletes
        // the old effect when another one, or null, is set.
        connect(growth, &AnimatedValue::finished, this, [this] { setGraphicsEffect(nullptr); });
        // Grows to full size over 700 ms with the elastic curve.
        growth->animateTo(1, std::chrono::milliseconds(700), elasticGrowth());
    }

    // Size queries go to the layout, because QAbstractButton's own hints do not know about the
    // card inside it. Height-for-width lets a wrapped title make the card taller.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }
    QSize sizeHint() const override { return layout()->totalSizeHint(); }
    QSize minimumSizeHint() const override { return layout()->totalMinimumSize(); }

protected:
    // The card draws it all; the keyboard's focus shows in its border.
    void paintEvent(QPaintEvent *) override {}
    // The base handler runs first, so the button's own focus state is updated before the border
    // changes.
    void focusInEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusInEvent(event);
        showFocus(true);
    }
    void focusOutEvent(QFocusEvent *event) override
    {
        QAbstractButton::focusOutEvent(event);
        showFocus(false);
    }

private:
    // Focused: full-alpha cyan, 2.5 wide. Unfocused: magenta at half alpha, 1.5 wide. The thicker,
    // brighter border is the only sign of keyboard focus, because paintEvent draws nothing.
    void showFocus(bool focused)
    {
        QColor border = QColor::fromRgba(focused ? themeColor::secretCyan : themeColor::secretMagenta);
        border.setAlphaF(focused ? 1.0f : 0.5f);
        m_card->setBorder(border, focused ? 2.5 : 1.5);
    }

    CardFrame *m_card = new CardFrame(this);
};

// Without a title picture the body is only the text. With one, a heading row sits 14 px above the
// text: a 28×28 picture and the title, which wraps at 20 px and weight 800.
std::unique_ptr<QWidget> promptBody(const Prompt &prompt)
{
    if (prompt.titlePicture.isEmpty())
        return DialogOverlay::textBody(prompt.text);
    auto body = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(body.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(14);
    auto *heading = new QHBoxLayout;
    heading->setSpacing(10);
    heading->addWidget(new Picture(prompt.titlePicture, QSize(28, 28), body.get()));
    QLabel *title = plainTextLabel(prompt.title, body.get());
    title->setObjectName(QStringLiteral("dialogTitle"));
    title->setWordWrap(true);
    title->setFont(fontWithPixelSize(displayFamily.toString(), 20, 800));
    heading->addWidget(title, 1);
    column->addLayout(heading);
    // release() hands the text body to the layout, whose widget becomes its parent.
    column->addWidget(DialogOverlay::textBody(prompt.text).release());
    return body;
}

} // namespace

// Answers nullopt at once when the anchor is gone or has no WindowRoot; no dialog opens.
QCoro::Task<std::optional<int>> askInWindow(QPointer<QWidget> anchor, Prompt prompt)
{
    WindowRoot *root = anchor ? WindowRoot::of(anchor) : nullptr;
    if (!root)
        co_return std::nullopt;
    std::vector<DialogAction> actions;
    for (const PromptAction &action : prompt.actions) {
        // A primary action gets the filled style and every other one the text style. The answer,
        // object name and default flag carry over unchanged.
        actions.push_back({action.text, action.objectName, action.answer,
                           action.primary ? DialogAction::Style::filled : DialogAction::Style::text, action.isDefault});
    }
    // A picture in the title goes with the title into the body, since a dialog's title is text.
    const QString title = prompt.titlePicture.isEmpty() ? prompt.title : QString();
    auto &dialog = root->open(std::make_unique<DialogOverlay>(title, promptBody(prompt), actions), anchor);
    // Enabling happens after open because the buttons exist only inside the opened overlay.
    // Actions for which the overlay has no button are skipped.
    for (const PromptAction &action : prompt.actions) {
        if (QPushButton *button = dialog.actionButton(action.answer))
            button->setEnabled(action.enabled);
    }
    co_return co_await dialog.answer<int>();
}

// Answers a null ChallengePtr when there is no window, when the dialog is closed or dismissed, or
// when the answer is out of range.
QCoro::Task<ChallengePtr> chooseSecretLevelInWindow(QPointer<QWidget> anchor, std::vector<ChallengePtr> levels)
{
    WindowRoot *root = anchor ? WindowRoot::of(anchor) : nullptr;
    if (!root)
        co_return ChallengePtr();
    // The dialog takes its card, text and accent colours from the secret zone's look.
    const ZoneLook secret = zoneLook(true);
    DialogLook look;
    look.card = secret.card;
    look.text = secret.ink;
    look.accent = secret.accent;
    auto body = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(body.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(10);
    // "Cerrar" is the only action, and its answer is 0, so 0 never stands for a level.
    auto overlay = std::make_unique<DialogOverlay>(
        QStringLiteral("🌌 Recuerdos ocultos"), std::move(body),
        std::vector<DialogAction>{{QStringLiteral("Cerrar"), QStringLiteral("closeAction"), 0}}, look);
    // The reference stays valid after the overlay is moved into the root, because moving a
    // unique_ptr moves only the pointer. The cards capture it to finish the dialog.
    DialogOverlay &dialog = *overlay;
    for (std::size_t i = 0; i < levels.size(); ++i)
        column->addWidget(new SecretLevelCard(*levels[i], [&dialog, i] { dialog.finish(int(i) + 1); }));
    // The focus starts on "Cerrar", as when the cards took none; Tab reaches them.
    dialog.setInitialFocus(dialog.actionButton(0));
    root->open(std::move(overlay), anchor);
    const std::optional<int> answer = co_await dialog.answer<int>();
    // For example, answer 2 picks levels[1]; answer 0, no answer, or a number above the count
    // gives null.
    if (!answer || *answer < 1 || *answer > int(levels.size()))
        co_return ChallengePtr();
    co_return levels[std::size_t(*answer - 1)];
}

} // namespace zemarill

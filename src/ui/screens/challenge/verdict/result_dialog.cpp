/*
 * Builds the verdict's result dialog: a title row with an emoji and a heading above a scrolling
 * body, and a single button carrying 1 for a valid verdict and 0 otherwise. An invalid verdict's
 * body holds only the diagnosis. A valid verdict's body holds the experience line, an optional
 * recap box, and the key and master key banners when they were earned. The secret zone changes
 * only the colours and the title. FittingScroll makes the body ask for its full content height so
 * the dialog grows before it scrolls, while DialogColumn stops the card from measuring the column
 * for a width.
 */
#include "ui/screens/challenge/verdict/result_dialog.h"

#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"
#include "ui/screens/challenge/verdict/reward_banner.h"
#include "ui/widgets/styled_text.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QScrollArea>
#include <QVBoxLayout>

#include <utility>

namespace zemarill {
namespace {

// Only the secret zone replaces the card, text and accent colours; otherwise the look is the
// default with a 20 px radius.
DialogLook lookOf(bool secret)
{
    DialogLook look;
    look.radius = 20;
    if (secret) {
        const ZoneLook zone = zoneLook(true);
        look.card = zone.card;
        look.text = zone.ink;
        look.accent = zone.accent;
    }
    return look;
}

// Every text label in the dialog wraps and is drawn in the display family on a transparent
// background.
QLabel *textLabel(const QString &text, double size, int weight, const QColor &color, const QString &name, QWidget *parent)
{
    QLabel *label = plainTextLabel(text, parent);
    label->setObjectName(name);
    label->setWordWrap(true);
    label->setFont(fontWithPixelSize(displayFamily.toString(), size, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color.name(QColor::HexArgb)));
    return label;
}

// The scrollable body: it asks for its content's whole height at its whole width, so that the
// dialog grows to show all of it, and scrolls only when the window leaves less.
class FittingScroll final : public QScrollArea {
public:
    QSize sizeHint() const override
    {
        if (!widget())
            return QScrollArea::sizeHint();
        // The width stays the base hint; the height is the content's height at the widest
        // viewport, plus the frame.
        return {QScrollArea::sizeHint().width(), contentHeight(maximumViewportSize().width()) + 2 * frameWidth()};
    }

protected:
    void resizeEvent(QResizeEvent *event) override
    {
        // Before the base lays the content out, so that it does so beside the bar decided here.
        fitScrollBar();
        QScrollArea::resizeEvent(event);
        const int width = maximumViewportSize().width();
        // Only a change in the whole width asks the layout for a new hint, because the height it
        // reports depends on that width.
        if (std::exchange(m_fittedWidth, width) != width)
            updateGeometry();
    }

    bool eventFilter(QObject *watched, QEvent *event) override
    {
        // A layout change inside the content may change its height, so the bar and the hint are
        // checked again.
        if (watched == widget() && event->type() == QEvent::LayoutRequest) {
            fitScrollBar();
            updateGeometry();
        }
        return QScrollArea::eventFilter(watched, event);
    }

private:
    int contentHeight(int width) const
    {
        const QWidget *content = widget();
        // Content with height-for-width, such as wrapped labels, is measured at this width; other
        // content falls back to the height of its hint.
        return content->hasHeightForWidth() ? content->heightForWidth(width) : content->sizeHint().height();
    }

    // Once its bar shows, a scroll area measures its content at the narrower width the bar
    // leaves, where a paragraph may wrap once more; it then keeps a bar that the content, at the
    // whole width, does not need. So the bar is allowed only while the content at the whole width
    // is taller than the viewport.
    void fitScrollBar()
    {
        if (!widget())
            return;
        const QSize room = maximumViewportSize();
        const Qt::ScrollBarPolicy policy =
            contentHeight(room.width()) > room.height() ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff;
        if (policy != verticalScrollBarPolicy())
            setVerticalScrollBarPolicy(policy);
    }

    int m_fittedWidth = -1; // the whole width its height was last asked for
};

// The title and the body. Not measured for a width as a whole: the card may give it less than
// its hint, and the body scrolls.
class DialogColumn final : public QWidget {
public:
    bool hasHeightForWidth() const override { return false; }
};

QWidget *titleRow(const Verdict &verdict, bool secret, const QColor &ink, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(8);
    // An invalid verdict is checked before the secret zone, so it shows "Aún no" in either case.
    const QString emoji = !verdict.valid ? QStringLiteral("🤔") : secret ? QStringLiteral("⚡") : QStringLiteral("🎉");
    const QString title = !verdict.valid ? QStringLiteral("Aún no")
                          : secret       ? QStringLiteral("¡Nivel secreto superado!")
                                         : QStringLiteral("¡Correcto!");
    layout->addWidget(textLabel(emoji, 22, 400, ink, QStringLiteral("resultEmoji"), row));
    QLabel *text = textLabel(title, 20, 800, ink, QStringLiteral("dialogTitle"), row);
    // Stretch 1 gives the title the remaining width, so it wraps beside the emoji.
    layout->addWidget(text, 1);
    return row;
}

QWidget *recapBox(const QString &recap, QWidget *parent)
{
    auto *box = new CardFrame(parent);
    box->setObjectName(QStringLiteral("recapBox"));
    // The fill and the border use theme colours at partial alpha, so the box tints the card
    // beneath it.
    QColor fill = QColor::fromRgba(themeColor::brandYellow);
    fill.setAlphaF(0.18);
    QColor border = QColor::fromRgba(themeColor::brandGold);
    border.setAlphaF(0.5);
    box->setColor(fill);
    box->setRadius(12);
    box->setElevation(0);
    box->setBorder(border, 1);
    auto *layout = new QHBoxLayout(box);
    layout->setContentsMargins(12, 12, 12, 12);
    layout->setSpacing(8);
    const QColor ink = QColor::fromRgba(themeColor::codeInk);
    QLabel *bulb = textLabel(QStringLiteral("💡"), 18, 400, ink, QStringLiteral("recapIcon"), box);
    // The bulb is aligned to the top, so it stays beside the first line of a wrapped recap.
    layout->addWidget(bulb, 0, Qt::AlignTop);
    auto *text = new StyledText(recap, {displayFamily.toString(), 13, 400, ink}, box);
    text->setObjectName(QStringLiteral("recapText"));
    text->setLineHeight(1.35);
    layout->addWidget(text, 1);
    return box;
}

std::unique_ptr<QWidget> body(const Verdict &verdict, const QColor &ink)
{
    auto scroll = std::make_unique<FittingScroll>();
    scroll->setObjectName(QStringLiteral("resultBody"));
    scroll->setFrameShape(QFrame::NoFrame);
    // Resizable content follows the viewport's width, so labels wrap instead of scrolling
    // sideways.
    scroll->setWidgetResizable(true);
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    auto *content = new QWidget;
    auto *column = new QVBoxLayout(content);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(12);
    scroll->setWidget(content);
    if (!verdict.valid) {
        // Without a diagnosis the body shows "Revisa tu programa."; nothing follows it, so an
        // invalid verdict shows no recap or banners.
        column->addWidget(textLabel(verdict.diagnosis.value_or(QStringLiteral("Revisa tu programa.")), 15, 600, ink,
                                    QStringLiteral("diagnosis"), content));
        return scroll;
    }
    column->addWidget(textLabel(experienceLine(verdict), 15, 700, ink, QStringLiteral("experienceLine"), content));
    if (verdict.recap)
        column->addWidget(recapBox(*verdict.recap, content));
    const auto addBanner = [column](QRgb color, QStringView image, const QString &text, const QString &title,
                                    const QString &name) {
        // The banner is released from its unique_ptr, and addWidget reparents it to the content
        // widget, which owns it from then on.
        QWidget *banner = ResultDialog::rewardBanner(QColor::fromRgba(color), image, text, title).release();
        banner->setObjectName(name);
        column->addWidget(banner);
    };
    // The key banner and the master key banner can both show, with the key banner first.
    if (verdict.keyEarned)
        addBanner(themeColor::keyBannerGold, images::key,
                  QStringLiteral("Prueba de que dominas este territorio del Ondrelia. Úsala para abrir el cofre de "
                                 "este mundo."),
                  QStringLiteral("¡Llave obtenida!"), QStringLiteral("keyBanner"));
    if (verdict.masterKeyDropped)
        addBanner(themeColor::gemPurple, images::masterKey,
                  QStringLiteral("Rara vez cae una al resolver cualquier reto. Abre CUALQUIER cofre, incluso uno "
                                 "todavía bloqueado."),
                  QStringLiteral("¡Vor te regaló una llave maestra!"), QStringLiteral("masterKeyBanner"));
    // The stretch keeps the items at the top when the body is taller than its content.
    column->addStretch(1);
    return scroll;
}

std::unique_ptr<QWidget> dialogBody(const Verdict &verdict, bool secret)
{
    const QColor ink = zoneLook(secret).ink;
    auto column = std::make_unique<DialogColumn>();
    auto *layout = new QVBoxLayout(column.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    layout->addWidget(titleRow(verdict, secret, ink, column.get()));
    // The body is released from its unique_ptr and reparented to the column, which owns it;
    // stretch 1 gives it the height the title leaves.
    QWidget *content = body(verdict, ink).release();
    content->setParent(column.get());
    layout->addWidget(content, 1);
    return column;
}

DialogAction buttonOf(const Verdict &verdict)
{
    // The label follows validity, and the button carries 1 for a valid verdict and 0 otherwise.
    return DialogAction{verdict.valid ? QStringLiteral("Aceptar") : QStringLiteral("Seguir intentando"),
                        QStringLiteral("resultButton"), verdict.valid ? 1 : 0, DialogAction::Style::filled, true};
}

} // namespace

// The body and the button are built from the verdict before the base is constructed, and the
// verdict is also kept as m_verdict.
ResultDialog::ResultDialog(const Verdict &verdict, bool isSecretZone)
    : DialogOverlay(QString(), dialogBody(verdict, isSecretZone), {buttonOf(verdict)}, lookOf(isSecretZone)),
      m_verdict(verdict)
{
    setObjectName(QStringLiteral("resultDialog"));
    // The dialog cannot be dismissed, which leaves its single button as the way to answer it.
    setDismissible(false);
}

std::unique_ptr<QWidget> ResultDialog::rewardBanner(const QColor &color, QStringView image, const QString &text,
                                                    const QString &title)
{
    // The factory is static, so body() builds banners without a dialog instance; it passes title
    // before text, in RewardBanner's order.
    return std::make_unique<RewardBanner>(color, image, title, text);
}

} // namespace zemarill

/*
 * Builds the guide's dialog from a GuideDialog: a column with the avatar and heading, the text,
 * and the block's chip when there is one, handed to DialogOverlay with one or two buttons. The
 * overlay's own title stays empty, since the body draws the heading beside the avatar. The "Usar
 * pista" button carries useHint; the other buttons carry 0.
 */
#include "ui/screens/challenge/guidance/guide_dialog.h"

#include "paint/blocks/block_chip_picture.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/labels.h"
#include "ui/widgets/picture.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QVBoxLayout>

namespace zemarill {
namespace {

constexpr double widestChip = 240;

// The answer's block, as the palette draws it, scaled down to fit when wider than 240 px.
class ChipView final : public QWidget {
public:
    ChipView(BlockDefPtr def, QWidget *parent) : QWidget(parent), m_picture(std::move(def))
    {
        setObjectName(QStringLiteral("hintBlock"));
        // A chip 480 px wide gets scale 0.5, and narrower chips keep 1; the max keeps a zero width
        // from dividing by zero.
        const double scale = std::min(1.0, widestChip / std::max(1.0, m_picture.size().width()));
        m_scale = scale;
        // paintEvent scales the painter by the same factor, so the drawing fits this size.
        setFixedSize((m_picture.size() * scale).toSize() + QSize(2, 2));
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(m_scale, m_scale);
        m_picture.paint(painter);
    }

private:
    BlockChipPicture m_picture;
    double m_scale = 1;
};

std::unique_ptr<QWidget> body(const GuideDialog &dialog)
{
    auto column = std::make_unique<QWidget>();
    auto *layout = new QVBoxLayout(column.get());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(14);
    auto *title = new QHBoxLayout;
    title->setSpacing(10);
    title->addWidget(GuideDialogOverlay::guideAvatar(column.get()));
    QLabel *heading = plainTextLabel(dialog.title, column.get());
    heading->setObjectName(QStringLiteral("dialogTitle"));
    heading->setWordWrap(true);
    heading->setFont(fontWithPixelSize(displayFamily.toString(), 20, 800));
    heading->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::ink)));
    title->addWidget(heading, 1);
    layout->addLayout(title);
    // textBody hands over ownership; once released and reparented, the text is deleted with the
    // column.
    QWidget *text = DialogOverlay::textBody(dialog.text).release();
    text->setParent(column.get());
    layout->addWidget(text);
    if (dialog.block) {
        // A spacing item of 10 minus the layout's spacing shrinks the gap before the block below
        // the 14 px between the other rows.
        layout->addSpacing(10 - layout->spacing());
        layout->addWidget(new ChipView(dialog.block, column.get()), 0, Qt::AlignLeft);
    }
    return column;
}

std::vector<DialogAction> actionsOf(const GuideDialog &dialog)
{
    // A question offers Cancelar (0) and Usar pista; an answer offers only Entendido, also 0.
    if (dialog.asks)
        return {{QStringLiteral("Cancelar"), QStringLiteral("cancelButton"), 0},
                {QStringLiteral("Usar pista"), QStringLiteral("useHintButton"), GuideDialogOverlay::useHint,
                 DialogAction::Style::filled, true}};
    return {{QStringLiteral("Entendido"), QStringLiteral("understoodButton"), 0, DialogAction::Style::filled, true}};
}

} // namespace

GuideDialogOverlay::GuideDialogOverlay(const GuideDialog &dialog) : DialogOverlay(QString(), body(dialog), actionsOf(dialog))
{
    setObjectName(QStringLiteral("vorDialog"));
}

QWidget *GuideDialogOverlay::guideAvatar(QWidget *parent)
{
    auto *avatar = new Picture(images::helperVor, QSize(32, 32), parent);
    avatar->setObjectName(QStringLiteral("guideAvatar"));
    return avatar;
}

} // namespace zemarill

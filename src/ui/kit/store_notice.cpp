/*
 * Shows a notice at the bottom centre of the window listing storage problems, each told at most
 * once per StoreNotice through two flags. tellNewProblems runs at construction and on each
 * reported signal; it appends new messages to any text still showing, and shows and places the
 * notice only when something new was added. An event filter on the window places the visible
 * notice again on each resize. Dismissing clears the text and hides the notice, so later problems
 * start a fresh text.
 */
#include "ui/kit/store_notice.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/store_problems.h"
#include "ui/kit/labels.h"

#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPushButton>

#include <algorithm>
#include <utility>

namespace zemarill {

StoreNotice::StoreNotice(const StoreProblems &problems, QWidget &window)
    : QWidget(&window), m_problems(problems), m_label(plainTextLabel({}, this))
{
    setObjectName(QStringLiteral("storeNotice"));
    m_label->setObjectName(QStringLiteral("storeNoticeText"));
    m_label->setWordWrap(true);
    m_label->setFont(fontWithPixelSize(displayFamily.toString(), 14, 600));
    m_label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::noticeInk)));
    QPushButton *dismiss = accessibleButton(QStringLiteral("Entendido"), QStringLiteral("storeNoticeDismiss"), this);
    dismiss->setCursor(Qt::PointingHandCursor);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(18, 12, 12, 12);
    row->setSpacing(12);
    row->addWidget(m_label, 1);
    row->addWidget(dismiss, 0, Qt::AlignVCenter);
    connect(dismiss, &QPushButton::clicked, this, [this] {
        // Cleared so a later problem does not repeat dismissed text; tellNewProblems also ignores
        // the text while the notice is hidden.
        m_label->clear();
        hide();
    });
    connect(&problems, &StoreProblems::reported, this, &StoreNotice::tellNewProblems);
    // The window is this widget's parent, so its resizes reach eventFilter.
    window.installEventFilter(this);
    hide();
    // Problems reported before construction are shown at once.
    tellNewProblems();
}

QString StoreNotice::text() const
{
    return isHidden() ? QString() : m_label->text();
}

void StoreNotice::tellNewProblems()
{
    QStringList lines;
    // Text still on screen is kept, and new lines go beneath it.
    if (!isHidden())
        lines << m_label->text();
    // exchange sets the flag and returns its old value, so the line is added only the first time a
    // damaged file is known.
    if (!m_problems.damagedFile().isEmpty() && !std::exchange(m_toldDamagedFile, true))
        lines << QStringLiteral("No se pudo leer tu progreso guardado, así que empiezas de nuevo. "
                                "El archivo dañado quedó en: ")
                + m_problems.damagedFile();
    if (m_problems.cannotSave() && !std::exchange(m_toldCannotSave, true))
        lines << QStringLiteral("Tu progreso no se puede guardar en esta computadora: puedes seguir jugando, "
                                "pero lo que logres se perderá al cerrar Zemarill.");
    // Nothing new: either no lines, or only the kept visible text. For example, with the notice
    // showing and both problems already told, lines holds one entry, and the function returns.
    if (lines.isEmpty() || (lines.size() == 1 && !isHidden()))
        return;
    const QString text = lines.join(u'\n');
    m_label->setText(text);
    m_label->setAccessibleName(text);
    show();
    raise();
    // Placed after the text changes, since the height depends on the wrapped text.
    place();
}

bool StoreNotice::eventFilter(QObject *watched, QEvent *event)
{
    // Only the window's resizes matter, and only while the notice is visible; a hidden notice is
    // placed again when it is next shown.
    if (watched == parentWidget() && event->type() == QEvent::Resize && !isHidden())
        place();
    return QWidget::eventFilter(watched, event);
}

void StoreNotice::place()
{
    const QRect area = parentWidget()->rect();
    // At most 620 px wide, keeping 16 px on each side in narrower windows: a window 500 px wide
    // gives 468.
    const int width = std::min(620, area.width() - 32);
    // Uses heightForWidth when the layout gives one, else the size hint.
    const int height = heightForWidth(width) > 0 ? heightForWidth(width) : sizeHint().height();
    // Centred horizontally, 24 px above the bottom edge.
    setGeometry(area.center().x() - width / 2, area.bottom() - 24 - height, width, height);
}

void StoreNotice::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QPen(QColor::fromRgba(themeColor::noticeBorder), 1.5));
    painter.setBrush(QColor::fromRgba(themeColor::noticeFill));
    // Inset by half the 1.5 px pen, so the stroke is not clipped at the edges.
    painter.drawRoundedRect(QRectF(rect()).adjusted(0.75, 0.75, -0.75, -0.75), 14, 14);
}

} // namespace zemarill

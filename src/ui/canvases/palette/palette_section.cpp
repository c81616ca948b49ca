#include "ui/canvases/palette/palette_section.h"

#include "engine/base/data_folder.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/dialogs/function_reference_sheet.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/desktop_seams.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/widgets/line_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPointer>
#include <QResizeEvent>
#include <QScrollArea>
#include <QScrollBar>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>
#include <chrono>
#include <utility>

namespace zemarill {
namespace {

constexpr QSize headerIconSize(18, 18);

QString buttonName(PaletteButton button)
{
    switch (button) {
    case PaletteButton::terminal: return QStringLiteral("terminalButton");
    case PaletteButton::save: return QStringLiteral("saveButton");
    case PaletteButton::open: return QStringLiteral("openButton");
    case PaletteButton::turtleWorld: return QStringLiteral("turtleButton");
    case PaletteButton::dataPanel: return QStringLiteral("dataButton");
    case PaletteButton::reference: return QStringLiteral("referenceButton");
    case PaletteButton::canvasSettings: return QStringLiteral("canvasSettingsButton");
    case PaletteButton::exportImage: return QStringLiteral("exportImageButton");
    }
    return {};
}

QColor activeColor(PaletteButton button, bool secret)
{
    if (button == PaletteButton::terminal)
        return zoneLook(secret).accent;
    return QColor::fromRgba(themeColor::turtleGreen);
}

// The turtle's own picture, dimmed while the turtle world is hidden.
QIcon turtlePicture(bool active)
{
    // Read once: the header is shown again at every change of the screen.
    static const QImage picture(dataPath(images::turtleIcons.front().toString()));
    QPixmap icon(headerIconSize * 2);
    icon.fill(Qt::transparent);
    QPainter painter(&icon);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(active ? 1 : 0.6);
    painter.drawImage(QRect(QPoint(), icon.size()), picture);
    painter.end();
    icon.setDevicePixelRatio(2);
    return QIcon(icon);
}

QIcon buttonIcon(const PaletteButtonState &state, bool secret)
{
    const QColor idle = zoneLook(secret).sectionIdle;
    const QColor color = state.active ? activeColor(state.button, secret) : idle;
    switch (state.button) {
    case PaletteButton::terminal: return lineIcon(LineIcon::terminal, color);
    case PaletteButton::save: return lineIcon(LineIcon::save, color);
    case PaletteButton::open: return lineIcon(LineIcon::open, color);
    case PaletteButton::turtleWorld: return turtlePicture(state.active);
    case PaletteButton::dataPanel: return lineIcon(LineIcon::chart, color);
    case PaletteButton::reference: return lineIcon(LineIcon::book, color);
    case PaletteButton::canvasSettings: return lineIcon(LineIcon::globe, color);
    case PaletteButton::exportImage: return lineIcon(LineIcon::image, color);
    }
    return {};
}

// The section's title on one line, cut with an ellipsis when the buttons leave it too little room.
class ElidedTitle final : public QLabel {
public:
    ElidedTitle(const QString &text, QWidget *parent) : QLabel(text, parent)
    {
        setTextFormat(Qt::PlainText);
        setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setPen(palette().color(QPalette::WindowText));
        const QRect box = contentsRect();
        painter.drawText(box, Qt::AlignLeft | Qt::AlignVCenter,
                         fontMetrics().elidedText(text(), Qt::ElideRight, box.width()));
    }
};

} // namespace

PaletteSection::PaletteSection(DragController &drags, Clipboard &clipboard, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_clipboard(clipboard), m_hooks(std::move(hooks)), m_header(new QHBoxLayout),
      m_scroll(new QScrollArea(this)), m_canvas(new PaletteCanvas(drags)),
      m_rest(new QSpacerItem(0, 0, QSizePolicy::Minimum, QSizePolicy::Fixed))
{
    setObjectName(QStringLiteral("paletteSection"));
    auto *column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(6);
    m_header->setContentsMargins(2 + 12, 0, 12, 0);
    m_header->setSpacing(0);
    column->addLayout(m_header);
    m_scroll->setObjectName(QStringLiteral("paletteScroll"));
    m_scroll->setFrameShape(QFrame::NoFrame);
    m_scroll->setWidgetResizable(true);
    m_scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_scroll->setStyleSheet(QStringLiteral("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }"));
    m_scroll->setWidget(m_canvas);
    column->addWidget(m_scroll, 1);
    column->addItem(m_rest);
    m_canvas->setOnAppend([this](const BlockDefPtr &def) { m_hooks.append(def); });
    // Its lines of chips wrap again when its width changes.
    m_canvas->installEventFilter(this);
}

void PaletteSection::show(const std::vector<BlockDefPtr> &palette, const PaletteMode &mode, const PaletteViews &views,
                          const ProgramNames &names)
{
    m_includeTurtle = views.showTurtle;
    showHeader(paletteButtons(mode, views), mode.secretZone);
    QScrollBar &bar = *m_scroll->verticalScrollBar();
    const bool shown = m_canvas->isVisible();
    const std::optional<PaletteCanvas::Anchor> anchor =
        shown ? m_canvas->anchorIn(QRect(0, bar.value(), m_canvas->width(), m_scroll->viewport()->height())) : std::nullopt;
    if (!m_canvas->setContents({paletteStrips(mode, names), paletteGroups(palette, mode, views.showTurtle), mode.secretZone})
        || !shown)
        return;
    // A strip that comes or goes above the chip in view moves it: the scroll follows it, once the
    // scroll area knows the new height.
    const int width = m_canvas->width();
    m_canvas->resize(width, std::max(m_scroll->viewport()->height(), m_canvas->heightForWidth(width)));
    fitWholeLines();
    if (const std::optional<int> top = anchor ? m_canvas->topOf(*anchor) : std::nullopt)
        bar.setValue(bar.value() + *top - anchor->top);
}

int PaletteSection::oneRowHeight() const
{
    const std::vector<PaletteCanvas::ChipPlace> places = m_canvas->chipPlaces();
    int rowBottom = 0;
    if (!places.empty()) {
        const QRect first = places.front().rect;
        for (const PaletteCanvas::ChipPlace &place : places)
            if (place.rect.top() < first.bottom())
                rowBottom = std::max(rowBottom, place.rect.bottom() + 1);
    }
    return aroundList() + rowBottom;
}

int PaletteSection::aroundList() const
{
    const QMargins margins = layout()->contentsMargins();
    return margins.top() + m_header->sizeHint().height() + layout()->spacing() + margins.bottom();
}

bool PaletteSection::eventFilter(QObject *watched, QEvent *event)
{
    // The lines wrap again when the canvas narrows or widens (its scroll bar comes or goes), which
    // the scroll area settles after the section's own layout.
    if (watched == m_canvas && event->type() == QEvent::Resize
        && static_cast<QResizeEvent *>(event)->oldSize().width() != m_canvas->width())
        fitWholeLinesLater();
    return QWidget::eventFilter(watched, event);
}

void PaletteSection::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    // The layout has given the list its new size already: the view is fitted before it is painted.
    fitWholeLines();
}

void PaletteSection::fitWholeLinesLater()
{
    // Once the scroll area has laid the canvas out at its width, and before the section is painted.
    if (std::exchange(m_fitPending, true))
        return;
    QMetaObject::invokeMethod(this, [this] {
        m_fitPending = false;
        fitWholeLines();
    }, Qt::QueuedConnection);
}

void PaletteSection::fitWholeLines()
{
    // Until the scroll area has given the canvas the view's width, its lines are not those shown.
    if (!m_canvas->isVisible() || m_canvas->width() != m_scroll->viewport()->width())
        return;
    const int room = height() - aroundList();
    // Only a view that the lines overflow cuts one, and it keeps its scroll bar as it shortens: the
    // canvas keeps its width and its lines, so one pass settles it.
    const int rest = room - m_canvas->wholeLinesHeight(room);
    if (rest == m_rest->sizeHint().height())
        return;
    m_rest->changeSize(0, rest, QSizePolicy::Minimum, QSizePolicy::Fixed);
    layout()->invalidate();
    layout()->activate();
}

void PaletteSection::showHeader(std::vector<PaletteButtonState> buttons, bool secret)
{
    // The guidance dresses the book up for one step of the tutorial; showing the row again undoes it.
    const auto *book = findChild<QToolButton *>(buttonName(PaletteButton::reference));
    if (buttons == m_buttons && secret == m_secret && !(book && book->property("tutorialLook").toBool()))
        return;
    m_buttons = std::move(buttons);
    m_secret = secret;
    if (!m_title) {
        m_title = new ElidedTitle(QStringLiteral("Paleta de bloques"), this);
        m_title->setObjectName(QStringLiteral("paletteTitle"));
        static const TextStyle titleStyle = buildTheme().text.titleSmall.withWeight(700);
        m_title->setFont(titleStyle.font());
        m_header->addWidget(m_title, 1);
        if (secret) {
            QPalette colors = m_title->palette();
            colors.setColor(QPalette::WindowText, Qt::white);
            m_title->setPalette(colors);
        }
    }

    // A button that stays is the same widget with its look changed, so it keeps the keyboard focus
    // and its place for assistive technology; only buttons that come or go are made or removed.
    std::vector<QPointer<QToolButton>> shown;
    for (const PaletteButtonState &state : *m_buttons) {
        QToolButton &button = headerButtonFor(state.button);
        button.setIcon(buttonIcon(state, secret));
        button.setToolTip(state.tooltip);
        button.setAccessibleName(state.tooltip);
        button.setProperty("tutorialLook", false);
        button.setMinimumSize(32, 32);
        button.setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
        button.setIconSize(headerIconSize);
        shown.emplace_back(&button);
    }
    for (const QPointer<QToolButton> &button : m_headerButtons)
        if (button && std::find(shown.begin(), shown.end(), button) == shown.end())
            delete button.data();
    if (shown == m_headerButtons)
        return;
    m_headerButtons = std::move(shown);
    // The row keeps its height while it is laid out again: each widget shown lays the section out,
    // and the list below would grow for a moment, as if the row were empty, and lose its scroll.
    QSpacerItem hold(0, m_header->sizeHint().height(), QSizePolicy::Fixed, QSizePolicy::Fixed);
    m_header->addItem(&hold);
    for (const QPointer<QToolButton> &button : m_headerButtons)
        m_header->removeWidget(button);
    for (const QPointer<QToolButton> &button : m_headerButtons) {
        m_header->addWidget(button);
        button->show();
    }
    m_header->removeItem(&hold);
    for (std::size_t i = 1; i < m_headerButtons.size(); ++i)
        setTabOrder(m_headerButtons[i - 1], m_headerButtons[i]);
}

QToolButton &PaletteSection::headerButtonFor(PaletteButton which)
{
    const QString name = buttonName(which);
    for (const QPointer<QToolButton> &button : m_headerButtons)
        if (button && button->objectName() == name)
            return *button;
    QToolButton *button = iconButton({}, {}, name, this);
    button->setAutoRaise(true);
    connect(button, &QToolButton::clicked, this, [this, which] {
        if (which == PaletteButton::reference)
            openReference();
        else
            m_hooks.pressed(which);
    }, Qt::QueuedConnection); // a tool's flow starts once the press that asked for it is over
    return *button;
}

void PaletteSection::openReference()
{
    BottomSheet *sheet = showFunctionReferenceSheet(*this, m_includeTurtle);
    if (!sheet)
        return;
    sheet->onAnswer<QString>(*this, [this](std::optional<QString> signature) {
        m_hooks.referenceClosed();
        if (!signature)
            return;
        m_clipboard.setText(*signature);
        showWindowMessage(*this, QStringLiteral("Copiado: ") + *signature);
    });
}

} // namespace zemarill

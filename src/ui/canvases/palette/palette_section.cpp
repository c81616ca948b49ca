#include "ui/canvases/palette/palette_section.h"

#include "paint/theme.h"
#include "ui/canvases/palette/palette_canvas.h"
#include "ui/dialogs/function_reference_sheet.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/desktop_seams.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/window_root.h"
#include "ui/widgets/line_icon.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QToolButton>
#include <QVBoxLayout>

#include <chrono>

namespace zemarill {
namespace {

constexpr QRgb accentBlue = 0xFF306998;
constexpr QRgb secretCyan = 0xFF00E5FF;
constexpr QRgb activeGreen = 0xFF7CB342;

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
        return QColor::fromRgba(secret ? secretCyan : accentBlue);
    return QColor::fromRgba(activeGreen);
}

// The buttons the line icons draw; the others show a glyph.
QToolButton *headerButton(const PaletteButtonState &state, bool secret, QWidget *parent)
{
    const QColor idle = secret ? QColor(255, 255, 255, 178) : QColor(0x55, 0x55, 0x55);
    const QColor color = state.active ? activeColor(state.button, secret) : idle;
    QIcon icon;
    QString glyph;
    switch (state.button) {
    case PaletteButton::save: icon = lineIcon(LineIcon::save, color); break;
    case PaletteButton::open: icon = lineIcon(LineIcon::open, color); break;
    case PaletteButton::reference: icon = lineIcon(LineIcon::book, color); break;
    case PaletteButton::terminal: glyph = QStringLiteral(">_"); break;
    case PaletteButton::turtleWorld: glyph = QStringLiteral("🐢"); break;
    case PaletteButton::dataPanel: glyph = QStringLiteral("📊"); break;
    case PaletteButton::canvasSettings: glyph = QStringLiteral("🌐"); break;
    case PaletteButton::exportImage: glyph = QStringLiteral("🖼"); break;
    }
    QToolButton *button = iconButton(icon, state.tooltip, buttonName(state.button), parent);
    button->setMinimumSize(32, 32);
    button->setIconSize(QSize(18, 18));
    button->setAutoRaise(true);
    if (!glyph.isEmpty()) {
        button->setText(glyph);
        button->setToolButtonStyle(Qt::ToolButtonTextOnly);
        button->setStyleSheet(QStringLiteral("QToolButton { color: %1; font-weight: 700; padding: 0; }").arg(color.name(QColor::HexArgb)));
    }
    return button;
}

} // namespace

PaletteSection::PaletteSection(DragController &drags, Clipboard &clipboard, Hooks hooks, QWidget *parent)
    : QWidget(parent), m_clipboard(clipboard), m_hooks(std::move(hooks)), m_header(new QHBoxLayout),
      m_scroll(new QScrollArea(this)), m_canvas(new PaletteCanvas(drags))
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
    m_canvas->setOnAppend([this](const BlockDefPtr &def) { m_hooks.append(def); });
}

void PaletteSection::show(const std::vector<BlockDefPtr> &palette, const PaletteMode &mode, const PaletteViews &views,
                          const ProgramNames &names)
{
    m_includeTurtle = views.showTurtle;
    while (QLayoutItem *item = m_header->takeAt(0)) {
        delete item->widget();
        delete item;
    }
    QLabel *title = plainTextLabel(QStringLiteral("Paleta de bloques"), this);
    title->setObjectName(QStringLiteral("paletteTitle"));
    title->setFont(fontWithPixelSize(displayFamily.toString(), 14, 700));
    title->setStyleSheet(mode.secretZone ? QStringLiteral("color: white;") : QString());
    title->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    m_header->addWidget(title, 1);
    for (const PaletteButtonState &state : paletteButtons(mode, views)) {
        QToolButton *button = headerButton(state, mode.secretZone, this);
        const PaletteButton which = state.button;
        connect(button, &QToolButton::clicked, this, [this, which] {
            if (which == PaletteButton::reference)
                openReference();
            else
                m_hooks.pressed(which);
        }, Qt::QueuedConnection); // the press may rebuild this row
        m_header->addWidget(button);
    }
    m_canvas->setContents({paletteStrips(mode, names), paletteGroups(palette, mode, views.showTurtle), mode.secretZone});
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
        if (WindowRoot *root = WindowRoot::of(this))
            root->messages().showMessage(QStringLiteral("Copiado: ") + *signature, std::chrono::seconds(4));
    });
}

} // namespace zemarill

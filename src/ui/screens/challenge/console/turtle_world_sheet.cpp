/*
 * Opens the bottom sheet where the turtle world's edge behaviour is chosen for each axis. Its
 * builder lays out a title, a note and, for each axis, four checkable chips and the current mode's
 * description. Tapping a chip calls setEdgeModes on the run controller, keeping the other axis as
 * it is. The controller's settingsChanged then rebuilds the sheet after a posted event, so the
 * checked chip, its bold font and the description follow the new modes.
 */
#include "ui/screens/challenge/console/turtle_world_sheet.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/choice_group.h"
#include "ui/kit/labels.h"
#include "ui/kit/window_root.h"
#include "ui/screens/challenge/run/run_controller.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace zemarill {
namespace {

// For each mode: the part of the chip's object name, its label and its description.
struct ModeText {
    TurtleWorldEdgeMode mode;
    QString objectName;
    QString chip;
    QString description;
};

// In the declaration order of the modes.
const std::array<ModeText, 4> &modeTexts()
{
    // Built once, on the first call. The chips and makeChoice's index both follow this array's
    // order.
    static const std::array<ModeText, 4> texts{{
        {TurtleWorldEdgeMode::free, QStringLiteral("free"), QStringLiteral("Libre"),
         QStringLiteral("la tortuga puede salirse del lienzo (comportamiento de siempre)")},
        {TurtleWorldEdgeMode::wrap, QStringLiteral("wrap"), QStringLiteral("Infinito"),
         QStringLiteral("reaparece por el borde opuesto, como Pac-Man")},
        {TurtleWorldEdgeMode::bounce, QStringLiteral("bounce"), QStringLiteral("Rebota"),
         QStringLiteral("rebota como una pelota, sin cruzar el borde")},
        {TurtleWorldEdgeMode::wall, QStringLiteral("wall"), QStringLiteral("Pared"),
         QStringLiteral("se queda pegada al borde, sin cruzarlo")},
    }};
    return texts;
}

QLabel *greyText(const QString &text, QWidget *parent)
{
    // A wrapping 12 px label in the muted text colour, used for the note and the descriptions.
    QLabel *label = plainTextLabel(text, parent);
    label->setWordWrap(true);
    label->setFont(fontWithPixelSize(displayFamily.toString(), 12));
    label->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::textMuted)));
    return label;
}

QPushButton *chip(const ModeText &mode, bool selected, const QString &axis, QWidget *parent)
{
    // The object name is "edge" + axis + "_" + mode; for example, the wrap chip of the X axis is
    // edgeX_wrap.
    QPushButton *button = accessibleButton(mode.chip, QStringLiteral("edge%1_%2").arg(axis, mode.objectName), parent);
    button->setCheckable(true);
    button->setChecked(selected);
    button->setCursor(Qt::PointingHandCursor);
    // The weight is fixed when the chip is made, so only a rebuild makes a newly checked chip
    // bold.
    button->setFont(fontWithPixelSize(displayFamily.toString(), 13, selected ? 700 : 500));
    using namespace themeColor;
    button->setStyleSheet(QStringLiteral("QPushButton { background: white; color: %1; border: 1px solid %2;"
                                         " border-radius: 8px; padding: 5px 12px; }"
                                         "QPushButton:checked { background: %3; color: %4;"
                                         " border-color: %5; }")
                              .arg(cssColor(barInk), cssColor(choiceBorder), cssColor(choiceCheckedFill),
                                   cssColor(choiceCheckedInk), cssColor(brandBlue)));
    return button;
}

// One axis: its title, the four chips with the current mode selected, the current description.
void addAxis(QVBoxLayout &column, const QString &title, const QString &axis, TurtleWorldEdgeMode current,
             const std::function<void(TurtleWorldEdgeMode)> &choose, QWidget *parent)
{
    QLabel *heading = plainTextLabel(title, parent);
    heading->setFont(fontWithPixelSize(displayFamily.toString(), 14, 700));
    column.addSpacing(6);
    column.addWidget(heading);
    auto *chips = new QHBoxLayout;
    chips->setSpacing(8);
    QList<QAbstractButton *> buttons;
    for (const ModeText &mode : modeTexts()) {
        buttons.append(chip(mode, mode.mode == current, axis, parent));
        chips->addWidget(buttons.last());
    }
    // The index the choice passes back maps into modeTexts, which works because the buttons were
    // appended in that same order.
    makeChoice(buttons, *parent, [choose](int index) { choose(modeTexts()[std::size_t(index)].mode); });
    chips->addStretch(1);
    column.addLayout(chips);
    // Only the current mode's description is added, under the chips.
    for (const ModeText &mode : modeTexts()) {
        if (mode.mode == current) {
            QLabel *description = greyText(mode.description, parent);
            description->setObjectName(QStringLiteral("edgeDescription%1").arg(axis));
            column.addWidget(description);
        }
    }
}

} // namespace

BottomSheet &showTurtleWorldSheet(WindowRoot &root, RunController &run)
{
    // The builder makes fresh content on each call and reads the modes from run at that time, so a
    // rebuild shows the current choice.
    auto sheet = std::make_unique<BottomSheet>(QString(), [&run](BottomSheet &) {
        auto content = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(content.get());
        column->setContentsMargins(20, 0, 20, 12);
        column->setSpacing(8);
        QLabel *title = plainTextLabel(QStringLiteral("Configurar el lienzo"), content.get());
        title->setObjectName(QStringLiteral("worldSheetTitle"));
        title->setFont(fontWithPixelSize(displayFamily.toString(), 18, 700));
        column->addWidget(title);
        column->addWidget(greyText(QStringLiteral("Qué le pasa a las tortugas al llegar al borde — aplica a todas, desde la "
                                                  "próxima vez que toques \"Ejecutar\"."),
                                   content.get()));
        // The sheet belongs to the window: a chip tapped after the screen went changes nothing.
        const QPointer<RunController> guard(&run);
        // Each axis's handler sets its own mode and passes the other axis's current mode back
        // unchanged.
        addAxis(*column, QStringLiteral("Horizontal (izquierda ↔ derecha)"), QStringLiteral("X"), run.edgeModeX(),
                [guard](TurtleWorldEdgeMode mode) {
                    if (guard)
                        guard->setEdgeModes(mode, guard->edgeModeY());
                },
                content.get());
        addAxis(*column, QStringLiteral("Vertical (arriba ↕ abajo)"), QStringLiteral("Y"), run.edgeModeY(),
                [guard](TurtleWorldEdgeMode mode) {
                    if (guard)
                        guard->setEdgeModes(guard->edgeModeX(), mode);
                },
                content.get());
        return content;
    });
    sheet->setObjectName(QStringLiteral("turtleWorldSheet"));
    // The window root takes ownership of the sheet, and the reference it returns is what gets
    // connected and returned.
    BottomSheet &shown = root.open(std::move(sheet));
    // Posted: the chip that was tapped is part of the content that the rebuild replaces.
    QObject::connect(&run, &RunController::settingsChanged, &shown, &BottomSheet::rebuild, Qt::QueuedConnection);
    return shown;
}

} // namespace zemarill

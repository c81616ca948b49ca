/*
 * Builds a bottom sheet listing locked levels as rows: each row names the challenge over its
 * world, with a crown on bosses. Clicking a row finishes the sheet with that row's challenge. The
 * rows come from a factory lambda that owns the level list, so they are made when the sheet calls
 * it, and the sheet's share is fixed at 0.6.
 */
#include "ui/screens/shop/level_picker_sheet.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/labels.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace zemarill {
namespace {

// Labels ignore the mouse, so a click on any text reaches the row button.
QLabel *text(const QString &content, double pixels, int weight, const QString &color, QWidget *parent)
{
    QLabel *label = plainTextLabel(content, parent);
    label->setFont(fontWithPixelSize(displayFamily.toString(), pixels, weight));
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(color));
    label->setAttribute(Qt::WA_TransparentForMouseEvents);
    return label;
}

// A row of the list: the challenge over its world, and the crown of a boss at the right.
QPushButton *levelRow(const LockedLevel &level, QWidget *parent)
{
    auto *row = new QPushButton(parent);
    // The challenge id makes each row's object name distinct when the ids differ.
    row->setObjectName(QStringLiteral("levelRow_") + level.challenge->id);
    row->setAccessibleName(level.challenge->title);
    row->setCursor(Qt::PointingHandCursor);
    row->setMinimumHeight(56);
    row->setStyleSheet(QStringLiteral("QPushButton { border: none; background: transparent; text-align: left; }"
                                      "QPushButton:hover, QPushButton:focus { background: %1; }")
                           .arg(cssColor(themeColor::levelRowHover)));
    auto *line = new QHBoxLayout(row);
    line->setContentsMargins(20, 8, 20, 8);
    auto *titles = new QVBoxLayout;
    titles->setSpacing(0);
    QLabel *challenge = text(level.challenge->title, 15, 700, cssColor(themeColor::ink), row);
    challenge->setObjectName(QStringLiteral("levelTitle"));
    titles->addWidget(challenge);
    QLabel *world = text(level.world->title, 12.5, 500, cssColor(themeColor::textMuted), row);
    world->setObjectName(QStringLiteral("levelWorld"));
    titles->addWidget(world);
    line->addLayout(titles, 1);
    // Only boss challenges get the crown.
    if (level.challenge->boss) {
        QLabel *crown = text(QStringLiteral("👑"), 18, 400, cssColor(themeColor::ink), row);
        crown->setObjectName(QStringLiteral("bossMark"));
        line->addWidget(crown);
    }
    return row;
}

} // namespace

std::unique_ptr<BottomSheet> levelPickerSheet(std::vector<LockedLevel> levels)
{
    auto sheet = std::make_unique<BottomSheet>(QStringLiteral("Elige el nivel a desbloquear"),
                                               [levels = std::move(levels)](BottomSheet &sheet) {
        auto content = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(content.get());
        column->setContentsMargins(0, 0, 0, 0);
        column->setSpacing(0);
        for (const LockedLevel &level : levels) {
            QPushButton *row = levelRow(level, content.get());
            // The sheet is the connection's context, so the connection ends with the sheet. The
            // lambda holds its own copy of the challenge and does not refer back to the loop's
            // level.
            QObject::connect(row, &QPushButton::clicked, &sheet, [&sheet, challenge = level.challenge] {
                sheet.finish(challenge);
            });
            column->addWidget(row);
        }
        return content;
    });
    sheet->setObjectName(QStringLiteral("levelPickerSheet"));
    sheet->setFixedShare(0.6);
    return sheet;
}

} // namespace zemarill

/*
 * Builds the "Más" bottom sheet from a fixed table of rows, each a flat, left-aligned button with
 * an icon, a title and an object name. The BottomSheet is given a builder that makes the content
 * on request. Each button's click finishes that sheet with its row's entry.
 */
#include "ui/screens/home/more_sheet.h"

#include "engine/base/data_folder.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/labels.h"

#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <array>

namespace zemarill {
namespace {

// One row of the sheet: the entry it finishes with, its title, the data-folder path of its icon,
// and the object name that finds it.
struct Row {
    MoreEntry entry;
    QStringView title;
    QStringView picture;
    QStringView objectName;
};

// The rows appear in this order, from top to bottom.
constexpr std::array rows{
    Row{MoreEntry::profile, u"Perfil", images::profileMenu, u"moreProfile"},
    Row{MoreEntry::shop, u"Tienda", images::shopMenu, u"moreShop"},
    Row{MoreEntry::sound, u"Sonido", images::soundMenu, u"moreSound"},
    Row{MoreEntry::freeMode, u"Modo libre", images::freeMode, u"moreFreeMode"},
    Row{MoreEntry::howToPlay, u"¿Cómo se juega?", images::howToPlay, u"moreHowToPlay"},
};

} // namespace

std::unique_ptr<BottomSheet> moreSheet()
{
    // The builder receives the sheet itself as owner, so the buttons it makes can finish it.
    auto sheet = std::make_unique<BottomSheet>(QString(), [](BottomSheet &owner) {
        auto content = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(content.get());
        column->setContentsMargins(8, 0, 8, 12);
        column->setSpacing(2);
        for (const Row &row : rows) {
            QPushButton *button = accessibleButton(row.title.toString(), row.objectName.toString(), content.get());
            button->setIcon(QIcon(QPixmap(dataPath(row.picture.toString()))));
            button->setIconSize(QSize(28, 28));
            button->setFont(fontWithPixelSize(displayFamily.toString(), 16, 600));
            button->setCursor(Qt::PointingHandCursor);
            button->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px 16px; border: none;"
                                                 " border-radius: 12px; background: transparent; color: %1; }"
                                                 "QPushButton:hover { background: %2; }")
                                      .arg(cssColor(themeColor::ink), cssColor(themeColor::menuRowHover)));
            // The sheet is the connection's context, so the connection is dropped when the sheet
            // is destroyed. The entry is captured by value.
            QObject::connect(button, &QPushButton::clicked, &owner, [&owner, entry = row.entry] { owner.finish(entry); });
            column->addWidget(button);
        }
        return content;
    });
    sheet->setObjectName(QStringLiteral("moreSheet"));
    return sheet;
}

} // namespace zemarill

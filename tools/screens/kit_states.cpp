// The kit's pieces over a sample page: the dialog, the sheet, the menu, the message, a drag.

#include "screen_gallery.h"

#include "engine/base/data_folder.h"
#include "paint/image_assets.h"
#include "paint/theme.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/dialog_overlay.h"
#include "ui/kit/drag_controller.h"
#include "ui/kit/labels.h"
#include "ui/kit/message_bar.h"
#include "ui/kit/popup_menu.h"
#include "ui/widgets/theme_widgets.h"

#include <QPainter>
#include <QPushButton>
#include <QVBoxLayout>

namespace gallery {

namespace {

// The dialog is used both alone and under the sheet. Its actions come in the order Cancelar, then
// Reemplazar, and the second is drawn in the filled style.
std::unique_ptr<DialogOverlay> sampleDialog()
{
    return std::make_unique<DialogOverlay>(
        QStringLiteral("¿Reemplazar el programa?"),
        DialogOverlay::textBody(QStringLiteral("Los bloques que tienes ahora en el lienzo se perderán.")),
        std::vector<DialogAction>{{QStringLiteral("Cancelar"), QStringLiteral("cancel"), 0},
                                  {QStringLiteral("Reemplazar"), QStringLiteral("replace"), 1,
                                   DialogAction::Style::filled, true}});
}

std::unique_ptr<BottomSheet> sampleSheet()
{
    // The sheet takes a factory for its content. The layout and the buttons are parented to the
    // returned widget, so they go wherever it goes.
    return std::make_unique<BottomSheet>(QStringLiteral("Elige una opción"), [](BottomSheet &) {
        auto content = std::make_unique<QWidget>();
        auto *column = new QVBoxLayout(content.get());
        column->setContentsMargins(12, 0, 12, 0);
        for (const QString &option : {QStringLiteral("\"Hola\""), QStringLiteral("edad"), QStringLiteral("10"),
                                      QStringLiteral("Escribirlo yo")}) {
            QPushButton *row = accessibleButton(option, QString(), content.get());
            // The rows are flat, left-aligned and set in the monospace font.
            row->setStyleSheet(QStringLiteral("QPushButton { text-align: left; padding: 10px; border: none;"
                                              " background: transparent; }"));
            row->setFont(monoStyle().font());
            column->addWidget(row);
        }
        return content;
    });
}

// Every picture of the catalogue at a drawn size, on the light page and on the dark one.
void addImages(Screens &screens)
{
    // The image has the wide size in logical units, times scale in pixels; the device pixel ratio
    // lets painting use logical units. If wide were 1280x720 and scale 2, the image would be
    // 2560x1440 pixels.
    const QSize size = wide;
    QImage sheet(size * screens.scale, QImage::Format_ARGB32_Premultiplied);
    sheet.setDevicePixelRatio(screens.scale);
    QPainter painter(&sheet);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    // The top half gets the light background and the bottom half the dark one; each picture is
    // drawn once in each half.
    painter.fillRect(QRect(0, 0, size.width(), size.height() / 2), QColor::fromRgba(0xFFF5F7FA));
    painter.fillRect(QRect(0, size.height() / 2, size.width(), size.height() / 2), QColor::fromRgba(0xFF1B1B1F));
    constexpr int cell = 58;
    // Cells are 58 units square; a width of 1280 gives 22 columns.
    const int columns = size.width() / cell;
    int i = 0;
    for (const QStringView name : images::allPictures) {
        const QImage picture(dataPath(name.toString()));
        // Fits the picture within 44x44 and keeps its aspect ratio; an 88x44 picture is drawn at
        // 44x22.
        const QSizeF drawn = picture.size().scaled(QSize(44, 44), Qt::KeepAspectRatio);
        for (const int half : {0, size.height() / 2}) {
            // With 22 columns, picture 25 lands in column 3 of row 1, at x 182 and y half plus 66.
            const QPointF at(8 + (i % columns) * cell, half + 8 + (i / columns) * cell);
            painter.drawImage(QRectF(at, drawn), picture);
        }
        ++i;
    }
    // The painter is ended before the image is saved, so all drawing is finished by then.
    painter.end();
    // The written count rises only when the file is actually saved.
    if (sheet.save(screens.folder.filePath(QStringLiteral("kit_images_1280x720.png"))))
        ++screens.written;
}

} // namespace

void addKit(Screens &screens)
{
    addImages(screens);
    screens.add(QStringLiteral("kit_page"), [](WindowRoot &) {});
    screens.add(QStringLiteral("kit_dialog"), [](WindowRoot &root) { root.open(sampleDialog()); });
    screens.add(QStringLiteral("kit_sheet_over_dialog"), [](WindowRoot &root) {
        root.open(sampleDialog());
        // The sheet is opened second, so it stacks over the dialog.
        root.open(sampleSheet());
    });
    screens.add(QStringLiteral("kit_menu"), [](WindowRoot &root) {
        root.open(std::make_unique<PopupMenu>(QStringList{QStringLiteral("libre"), QStringLiteral("envolver"),
                                                          QStringLiteral("rebotar"), QStringLiteral("pared")},
                                              2, QRect(24, 180, 160, 28)));
    });
    screens.add(QStringLiteral("kit_message"), [](WindowRoot &root) {
        root.messages().showMessage(QStringLiteral("Programa «mi_juego» guardado"));
    });
    screens.add(QStringLiteral("kit_drag_over_target"), [](WindowRoot &root) {
        // Paints a rounded block in the output category's colours to serve as the drag image.
        QPixmap image(180, 40);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setBrush(categoryColor(u"salida"));
        painter.setPen(QPen(categoryColorDark(u"salida"), 2));
        painter.drawRoundedRect(QRectF(1, 1, 178, 38), 6, 6);
        painter.end();
        const QPoint over = root.mapToGlobal(QPoint(300, 300));
        // The drag starts at the root's point (300, 300) with a grab offset of (30, 20). The
        // sample page's drop zone spans y 240 to 360 in the page's own coordinates.
        root.drags().begin(VariableName{QStringLiteral("edad")}, image, QPoint(30, 20), over);
    });
}

} // namespace gallery

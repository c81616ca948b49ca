/*
 * Builds the bottom sheet that lists the function reference by category. A shared
 * FunctionReferenceSheetState holds the filtered categories and the selected index. The sheet's
 * pinned part and its scrolling entry list are both built from that state by builder lambdas.
 * Pressing a chip therefore only changes the index and asks the sheet to rebuild. Pressing an
 * entry finishes the sheet, with that entry's signature as the answer.
 */
#include "ui/dialogs/function_reference_sheet.h"

#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "ui/kit/bottom_sheet.h"
#include "ui/kit/choice_group.h"
#include "ui/kit/labels.h"
#include "ui/kit/window_root.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

#include <algorithm>

namespace zemarill {
namespace {

constexpr double heightShare = 0.65;
constexpr QRgb selectedChipColor = themeColor::brandBlue;
constexpr QRgb chipLabelColor = themeColor::textStrong;

QPushButton *categoryChip(const FunctionRefCategory &category, int index, bool selected, QWidget *parent)
{
    // The object name carries the position, for example referenceChip2 for the third category.
    QPushButton *chip = accessibleButton(category.title.toString(), QStringLiteral("referenceChip%1").arg(index), parent);
    chip->setCheckable(true);
    chip->setChecked(selected);
    chip->setFont(fontWithPixelSize(displayFamily.toString(), 13, 600));
    chip->setCursor(Qt::PointingHandCursor);
    // Selection is baked into the style sheet at build time, so a new selection needs a rebuild
    // rather than a restyle.
    const QString fill = selected ? QColor(selectedChipColor).name() : cssColor(themeColor::chipFill);
    const QString label = selected ? QStringLiteral("white") : QColor(chipLabelColor).name();
    chip->setStyleSheet(QStringLiteral("QPushButton { background: %1; color: %2; border: none; border-radius: 14px; min-height: 18px;"
                                       " padding: 5px 12px; }")
                            .arg(fill, label));
    return chip;
}

// A button as tall as the wrapped labels it holds.
class EntryButton final : public QPushButton {
public:
    using QPushButton::QPushButton;
    // Heights come from the inner layout, so a wrapped description makes the row taller as the
    // sheet narrows. A plain button would keep a single-line height.
    bool hasHeightForWidth() const override { return true; }
    int heightForWidth(int width) const override { return layout()->totalHeightForWidth(width); }
    QSize sizeHint() const override { return layout()->totalSizeHint(); }
    QSize minimumSizeHint() const override { return layout()->totalMinimumSize(); }
};

// One row: the signature in the code style and its explanation below it; the whole row is pressed.
QPushButton *entryRow(const FunctionRefEntry &entry, int index, QWidget *parent)
{
    auto *row = new EntryButton(parent);
    row->setObjectName(QStringLiteral("referenceEntry%1").arg(index));
    row->setAccessibleName(entry.signature.toString());
    // The size policy must also declare height-for-width, or layouts will not ask heightForWidth.
    QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
    policy.setHeightForWidth(true);
    row->setSizePolicy(policy);
    row->setCursor(Qt::PointingHandCursor);
    row->setStyleSheet(QStringLiteral("QPushButton { border: none; border-radius: 8px; background: transparent; }"
                                      " QPushButton:hover, QPushButton:focus { background: %1; }")
                           .arg(cssColor(themeColor::chipHover)));
    auto *column = new QVBoxLayout(row);
    column->setContentsMargins(10, 8, 10, 8);
    column->setSpacing(3);
    QLabel *signature = plainTextLabel(entry.signature.toString(), row);
    signature->setFont(monoStyle().font());
    QLabel *description = plainTextLabel(entry.description.toString(), row);
    description->setWordWrap(true);
    description->setFont(fontWithPixelSize(displayFamily.toString(), 13));
    description->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::textBody)));
    for (QLabel *label : {signature, description}) {
        // The labels let mouse events through, so a press anywhere in the row reaches the button
        // and its hover style.
        label->setAttribute(Qt::WA_TransparentForMouseEvents);
        column->addWidget(label);
    }
    return row;
}

// The caption, the category chips and the divider, which stay in place while the entries scroll.
std::unique_ptr<QWidget> pinnedPart(BottomSheet &sheet, const std::shared_ptr<FunctionReferenceSheetState> &state)
{
    auto part = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(part.get());
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(8);

    QLabel *caption = plainTextLabel(QStringLiteral("Toca una para copiarla o insertarla donde estabas escribiendo."),
                                     part.get());
    caption->setObjectName(QStringLiteral("referenceCaption"));
    caption->setWordWrap(true);
    caption->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::textCaption)));
    column->addWidget(caption);

    auto *chips = new QScrollArea(part.get());
    chips->setObjectName(QStringLiteral("referenceChips"));
    chips->setFrameShape(QFrame::NoFrame);
    chips->setWidgetResizable(true);
    // Only a sideways bar can appear, so the fixed height set below needs only the row plus that
    // bar.
    chips->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    auto *chipRow = new QWidget(chips);
    auto *chipLayout = new QHBoxLayout(chipRow);
    chipLayout->setContentsMargins(0, 0, 0, 0);
    chipLayout->setSpacing(6);
    // Chips are added in category order, so the index makeChoice reports is the category index
    // itself.
    QList<QAbstractButton *> categoryChips;
    for (int i = 0; i < int(state->categories.size()); ++i) {
        categoryChips.append(categoryChip(state->categories[std::size_t(i)], i, i == state->selected, chipRow));
        chipLayout->addWidget(categoryChips.last());
    }
    // Queued: the rebuild replaces the chip that was pressed.
    makeChoice(categoryChips, sheet, [&sheet, state](int i) {
        state->selected = i;
        sheet.rebuild();
    }, Qt::QueuedConnection);
    chipLayout->addStretch();
    chips->setWidget(chipRow);
    chips->setFixedHeight(chipRow->sizeHint().height() + 14); // room for the sideways scroll bar
    column->addWidget(chips);

    auto *divider = new QFrame(part.get());
    divider->setFrameShape(QFrame::HLine);
    divider->setStyleSheet(QStringLiteral("color: %1;").arg(cssColor(themeColor::line)));
    column->addWidget(divider);
    return part;
}

std::unique_ptr<QWidget> entryList(BottomSheet &sheet, const std::shared_ptr<FunctionReferenceSheetState> &state)
{
    auto content = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(content.get());
    column->setContentsMargins(16, 0, 16, 0);
    column->setSpacing(8);
    // Requires selected to index an existing category. It starts at 0 and only the chips change
    // it, each to its own index.
    const FunctionRefCategory &category = state->categories[std::size_t(state->selected)];
    for (int i = 0; i < int(category.entries.size()); ++i) {
        const FunctionRefEntry &entry = category.entries[std::size_t(i)];
        QPushButton *row = entryRow(entry, i, content.get());
        QObject::connect(row, &QPushButton::clicked, &sheet,
                         [&sheet, signature = entry.signature.toString()] { sheet.finish(signature); });
        column->addWidget(row);
    }
    column->addStretch();
    return content;
}

} // namespace

FunctionReferenceSheetState functionReferenceSheetState(bool includeTurtle)
{
    FunctionReferenceSheetState state;
    const auto reference = functionReference();
    // Keeps the categories in reference order and drops only the one titled turtleReferenceTitle,
    // and only when includeTurtle is false.
    std::copy_if(reference.begin(), reference.end(), std::back_inserter(state.categories),
                 [includeTurtle](const FunctionRefCategory &category) {
                     return includeTurtle || category.title != turtleReferenceTitle;
                 });
    return state;
}

std::unique_ptr<BottomSheet> functionReferenceSheet(bool includeTurtle)
{
    // Both builders share one state, so the chosen category survives every rebuild of the sheet.
    auto state = std::make_shared<FunctionReferenceSheetState>(functionReferenceSheetState(includeTurtle));
    auto sheet = std::make_unique<BottomSheet>(QStringLiteral("📚 Funciones que puedes usar"),
                                               [state](BottomSheet &self) { return entryList(self, state); });
    sheet->setPinned([state](BottomSheet &self) { return pinnedPart(self, state); });
    sheet->setObjectName(QStringLiteral("functionReferenceSheet"));
    sheet->setTallestShare(heightShare);
    return sheet;
}

BottomSheet *showFunctionReferenceSheet(const QWidget &context, bool includeTurtle)
{
    WindowRoot *root = WindowRoot::of(&context);
    // No window root gives no sheet and a null result. Otherwise the root's open call receives the
    // sheet and the returned reference becomes the result.
    return root ? &root->open(functionReferenceSheet(includeTurtle), &context) : nullptr;
}

} // namespace zemarill

/*
 * A dialog overlay that sweeps one slider of the learner's program through a range, in three
 * phases: form, running and results. Each phase gets a fresh body widget built by showBody and set
 * into a scroll area inside a card, and placeCard sizes the card to that body. start checks the
 * form, copies the program and launches the sweep; its signals feed the progress display, and
 * finished switches to results, or back to the form when the sweep was refused. The typed texts
 * live in m_fields, written on every keystroke, so a rebuilt form shows what was typed.
 */
#include "ui/canvases/world/experiment_panel.h"

#include "engine/program/block_copy.h"
#include "engine/run/parameter_sweep.h"
#include "paint/theme.h"
#include "paint/theme_colors.h"
#include "services/file_saving.h"
#include "ui/widgets/dark_scroll.h"
#include "ui/canvases/world/experiment_table.h"
#include "ui/kit/card_frame.h"
#include "ui/kit/labels.h"
#include "ui/widgets/line_icon.h"
#include "ui/widgets/styled_text.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>
#include <QVBoxLayout>

#include <algorithm>

namespace zemarill {
namespace {

// Pixel sizes: the card's largest width and height before its shadow is added, the gap kept from
// the window's edges, and the padding inside the card.
constexpr int widest = 520;
constexpr int tallest = 640;
constexpr int windowMargin = 24;
constexpr int inner = 20;
const QColor green = QColor::fromRgba(themeColor::turtleGreen);

// The ink is whatever colour is passed; the transparent background lets the card's colour show
// through.
QLabel *whiteText(const QString &text, int pixelSize, QRgb ink, QWidget *parent, int weight = 400)
{
    QLabel *label = plainTextLabel(text, parent);
    label->setFont(monoStyle().withPixelSize(pixelSize).withWeight(weight).font());
    label->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(ink)));
    return label;
}

// A filled button is green with white text and icon; an outlined one is transparent with green
// border and text, its 1px border plus 9px padding matching the filled button's 10px so both are
// the same height.
QPushButton *button(const QString &text, LineIcon icon, const QString &objectName, bool filled, QWidget *parent)
{
    QPushButton *pushed = accessibleButton(text, objectName, parent);
    pushed->setIcon(lineIcon(icon, filled ? Qt::white : green));
    pushed->setCursor(Qt::PointingHandCursor);
    pushed->setFont(monoStyle().withPixelSize(13).withWeight(700).font());
    pushed->setStyleSheet((filled ? QStringLiteral("QPushButton { background: %1; color: white; border: none;"
                                                   " border-radius: 10px; padding: 10px 16px; }")
                                  : QStringLiteral("QPushButton { background: transparent; color: %1;"
                                                   " border: 1px solid %1; border-radius: 10px; padding: 9px 16px; }"))
                              .arg(cssColor(themeColor::turtleGreen)));
    return pushed;
}

} // namespace

// The progress bar: a rounded track and its fill.
class ExperimentPanel::ProgressBar final : public QWidget {
public:
    // With a corner radius of 4, the 8px height gives the track fully rounded ends.
    explicit ProgressBar(QWidget *parent) : QWidget(parent) { setFixedHeight(8); }

    void setFraction(double fraction)
    {
        // An unchanged fraction skips the repaint.
        if (fraction == m_fraction)
            return;
        m_fraction = fraction;
        update();
    }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter painter(this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor::fromRgba(themeColor::whiteWash));
        painter.drawRoundedRect(QRectF(rect()), 4, 4);
        if (m_fraction > 0) {
            painter.setBrush(green);
            // The fill's width is clamped at the full track: 0.5 on a 200px bar fills 100px, 1.3
            // fills all 200px; a fraction of zero or less draws no fill.
            painter.drawRoundedRect(QRectF(0, 0, width() * std::min(m_fraction, 1.0), height()), 4, 4);
        }
    }

private:
    double m_fraction = 0;
};

// Builds the card once: a title row with the flask icon, the title and a close button wired to
// dismiss, and under it the scroll area that holds the phase body; showBody then fills it for the
// current phase.
ExperimentPanel::ExperimentPanel(std::shared_ptr<const BlockList> blocks, ExportSink exports)
    : m_blocks(std::move(blocks)), m_exports(std::move(exports)), m_card(new CardFrame(this))
{
    setObjectName(QStringLiteral("experimentPanel"));
    m_card->setObjectName(QStringLiteral("experimentCard"));
    m_card->setColor(QColor::fromRgba(themeColor::codeGround));
    m_card->setRadius(16);
    m_card->setElevation(6);
    auto *column = new QVBoxLayout(m_card);
    // The shadow margin is added so the 20px padding is measured from the card's drawn edge, not
    // from the widget's edge that includes the shadow.
    const int margin = inner + m_card->shadowMargin();
    column->setContentsMargins(margin, margin, margin, margin);
    column->setSpacing(4);
    m_title = new QWidget(m_card);
    auto *title = new QHBoxLayout(m_title);
    title->setContentsMargins(0, 0, 0, 0);
    title->setSpacing(8);
    auto *flask = new QLabel(m_title);
    flask->setPixmap(lineIcon(LineIcon::flask, green).pixmap(20, 20));
    title->addWidget(flask);
    title->addWidget(whiteText(QStringLiteral("Experimento"), 16, QColor(Qt::white).rgba(), m_title, 700));
    title->addStretch(1);
    QToolButton *close = iconButton(lineIcon(LineIcon::close, QColor::fromRgba(themeColor::whiteIcon)), QStringLiteral("Cerrar"),
                                    QStringLiteral("experimentClose"), m_title);
    close->setIconSize(QSize(20, 20));
    close->setStyleSheet(QStringLiteral("QToolButton { border: none; background: transparent; }"));
    connect(close, &QToolButton::clicked, this, &ExperimentPanel::dismiss);
    title->addWidget(close);
    column->addWidget(m_title);
    m_body = new QScrollArea(m_card);
    m_body->setFrameShape(QFrame::NoFrame);
    m_body->setWidgetResizable(true);
    // With no sideways scrolling the body takes the card's inner width, the width placeCard passes
    // to heightForWidth.
    m_body->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_body->setStyleSheet(darkScrollAreaStyle());
    column->addWidget(m_body, 1);
    showBody();
}

ExperimentPanel::~ExperimentPanel() = default;

QRect ExperimentPanel::cardRect() const
{
    return m_card->geometry();
}

void ExperimentPanel::resizeEvent(QResizeEvent *event)
{
    Overlay::resizeEvent(event);
    placeCard();
}

void ExperimentPanel::placeCard(Placement placement)
{
    // As tall as the phase's body needs, within the largest size and the window.
    if (width() <= 2 * windowMargin)
        return;
    // The shadow margin lies on both sides of the card.
    const int shadow = 2 * m_card->shadowMargin();
    // With a shadow margin of 10, a 1000px window gives a width of 540; a 400px window gives 400 -
    // 48 = 352.
    const int w = std::min(widest + shadow, width() - 2 * windowMargin);
    const QMargins margins = m_card->layout()->contentsMargins();
    const QWidget *body = m_body->widget();
    const int bodyWidth = w - margins.left() - margins.right();
    const int bodyHeight = body->hasHeightForWidth() ? body->heightForWidth(bodyWidth) : body->sizeHint().height();
    // The 4 is the column's spacing between the title row and the body.
    const int needed = margins.top() + margins.bottom() + m_title->sizeHint().height() + 4 + bodyHeight + 16;
    // The smallest of the largest size, the size the content needs and the window less its
    // margins; a body taller than h scrolls.
    const int h = std::min({tallest + shadow, needed, height() - 2 * windowMargin});
    // A message under the form must not move the field being typed in: the card grows downwards,
    // upwards only as far as the window's edge asks.
    const int top = placement == Placement::keepTop ? std::clamp(m_card->y(), windowMargin, height() - windowMargin - h)
                                                    : (height() - h) / 2;
    // The card is centred sideways. Centred placement puts its top at (height - h) / 2; keepTop
    // keeps the current top clamped between 24 and height - 24 - h: in an 800px window a card at y
    // 150 that grows to 700px moves up to 76.
    m_card->setGeometry((width() - w) / 2, top, w, h);
}

void ExperimentPanel::showBody()
{
    // Any phase other than form or running gets the results body.
    std::unique_ptr<QWidget> body = m_phase == ExperimentPhase::form      ? formBody()
                                    : m_phase == ExperimentPhase::running ? runningBody()
                                                                          : resultsBody();
    // The scroll area takes ownership of the new body and deletes the one it held, so the widgets
    // of the previous phase go with it.
    m_body->setWidget(body.release());
    placeCard();
}

void ExperimentPanel::showError()
{
    // Without an error box the current body is rebuilt, and a rebuilt form reads m_errorText
    // itself.
    if (!m_errorBox) {
        showBody();
        return;
    }
    // No message leaves the label empty and its box hidden.
    m_errorLabel->setText(m_errorText.value_or(QString()));
    m_errorBox->setVisible(m_errorText.has_value());
    // The body's new height is known once its layout has taken in the message.
    m_body->widget()->layout()->activate();
    // keepTop so the card grows downward and the field being typed in stays put.
    placeCard(Placement::keepTop);
}

void ExperimentPanel::showProgress()
{
    if (!m_progressText) // only the running body shows progress
        return;
    // Reads, for example, "Corrida 3 de 15…".
    m_progressText->setText(QStringLiteral("Corrida ") + QString::number(m_doneRuns) + QStringLiteral(" de ")
                            + QString::number(m_totalRuns) + QStringLiteral("…"));
    // A total of zero gives an empty bar instead of a division by zero; 3 of 15 fills 0.2 of it.
    m_progressBar->setFraction(m_totalRuns > 0 ? double(m_doneRuns) / double(m_totalRuns) : 0);
    // Once cancel has been asked for, the button stays disabled for the rest of this sweep.
    m_cancelButton->setEnabled(!*m_cancelRequested);
}

// The member pointer lets one helper serve each of the six texts: the field starts from that
// member of m_fields and writes every edit back into it.
QLineEdit *ExperimentPanel::field(QWidget &parent, const QString &label, QString ExperimentFields::*text,
                                  const QString &hint, const QString &objectName)
{
    auto *edit = new QLineEdit(m_fields.*text, &parent);
    edit->setObjectName(objectName);
    edit->setAccessibleName(label);
    edit->setPlaceholderText(hint);
    edit->setFont(monoStyle().withPixelSize(13).font());
    edit->setStyleSheet(QStringLiteral("QLineEdit { color: white; background: transparent; border: 1px solid %2;"
                                       " border-radius: 6px; padding: 6px 8px; }"
                                       "QLineEdit:focus { border-color: %1; }")
                           .arg(cssColor(themeColor::turtleGreen), cssColor(themeColor::whiteFaint)));
    QPalette palette = edit->palette();
    palette.setColor(QPalette::PlaceholderText, QColor::fromRgba(themeColor::whiteFaint));
    edit->setPalette(palette);
    // The lambda copies the member pointer, so each field keeps writing its own text after this
    // call returns.
    connect(edit, &QLineEdit::textChanged, this, [this, text](const QString &typed) { m_fields.*text = typed; });
    return edit;
}

// The form body: the explanation, the name field, two rows of paired fields, the hidden message
// box and the run button, in that order.
std::unique_ptr<QWidget> ExperimentPanel::formBody()
{
    auto body = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(body.get());
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto *intro = new StyledText(
        QStringLiteral("Corre tu programa varias veces variando UN parámetro que ya declaraste con slider(\"nombre\", "
                       "min, max, inicial), y junta el resultado de cada corrida en una tabla. El nombre, mínimo y "
                       "máximo de acá abajo deben coincidir EXACTO con los que usa tu bloque slider(...)."),
        monoStyle().withPixelSize(12).withColor(QColor::fromRgba(themeColor::whiteIcon)), body.get());
    intro->setObjectName(QStringLiteral("experimentIntro"));
    intro->setLineHeight(1.4);
    column->addWidget(intro);
    column->addSpacing(14);
    // A caption stacked over its field, with a 10px gap under the pair.
    const auto labelled = [this, &body](const QString &label, QString ExperimentFields::*text, const QString &hint,
                                        const QString &name) {
        auto *box = new QWidget(body.get());
        auto *stack = new QVBoxLayout(box);
        stack->setContentsMargins(0, 0, 0, 10);
        stack->setSpacing(3);
        stack->addWidget(whiteText(label, 12, themeColor::whiteIcon, box));
        stack->addWidget(field(*box, label, text, hint, name));
        return box;
    };
    // Equal stretch so the two fields share the row's width in halves.
    const auto pair = [&](QWidget *left, QWidget *right) {
        auto *row = new QHBoxLayout;
        row->setSpacing(10);
        row->addWidget(left, 1);
        row->addWidget(right, 1);
        column->addLayout(row);
    };
    column->addWidget(labelled(QStringLiteral("Nombre del parámetro"), &ExperimentFields::paramName,
                               QStringLiteral("ej. tasa_natalidad"), QStringLiteral("paramNameField")));
    pair(labelled(QStringLiteral("Mínimo"), &ExperimentFields::min, {}, QStringLiteral("minField")),
         labelled(QStringLiteral("Máximo"), &ExperimentFields::max, {}, QStringLiteral("maxField")));
    pair(labelled(QStringLiteral("Cuántos valores probar"), &ExperimentFields::steps, {}, QStringLiteral("stepsField")),
         labelled(QStringLiteral("Repeticiones por valor"), &ExperimentFields::repetitions, {},
                  QStringLiteral("repetitionsField")));
    column->addWidget(labelled(QStringLiteral("Pasos máximos por corrida"), &ExperimentFields::maxSteps,
                               QStringLiteral("un while True: se corta acá y se toma la foto igual"),
                               QStringLiteral("maxStepsField")));
    // Built hidden when there is no message, so that one can appear without rebuilding the form.
    m_errorBox = new QWidget(body.get());
    auto *errorSpace = new QVBoxLayout(m_errorBox);
    errorSpace->setContentsMargins(0, 0, 0, 10);
    m_errorLabel = plainTextLabel(m_errorText.value_or(QString()), m_errorBox);
    m_errorLabel->setObjectName(QStringLiteral("experimentError"));
    m_errorLabel->setWordWrap(true);
    m_errorLabel->setFont(monoStyle().withPixelSize(12).font());
    m_errorLabel->setStyleSheet(QStringLiteral("color: %1; background: transparent;").arg(cssColor(themeColor::dangerRed)));
    errorSpace->addWidget(m_errorLabel);
    m_errorBox->setVisible(m_errorText.has_value());
    column->addWidget(m_errorBox);
    QPushButton *run = button(QStringLiteral("Correr experimento"), LineIcon::play, QStringLiteral("experimentRun"),
                              true, body.get());
    connect(run, &QPushButton::clicked, this, &ExperimentPanel::start);
    // Enter in a field runs the experiment, and the field keeps the focus if the form refuses.
    setDefaultButton(run);
    // The name field is found by the object name given to it above.
    setInitialFocus(body->findChild<QLineEdit *>(QStringLiteral("paramNameField")));
    column->addWidget(run);
    column->addStretch(1);
    return body;
}

// The running body: progress text, bar and a cancel button.
std::unique_ptr<QWidget> ExperimentPanel::runningBody()
{
    auto body = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(body.get());
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    // The text starts empty and is filled by the showProgress call at the end of this method.
    m_progressText = whiteText({}, 13, themeColor::whiteReadout, body.get());
    m_progressText->setObjectName(QStringLiteral("experimentProgress"));
    column->addWidget(m_progressText);
    column->addSpacing(10);
    m_progressBar = new ProgressBar(body.get());
    m_progressBar->setObjectName(QStringLiteral("experimentProgressBar"));
    column->addWidget(m_progressBar);
    column->addSpacing(16);
    auto *row = new QHBoxLayout;
    m_cancelButton = button(QStringLiteral("Cancelar"), LineIcon::stop, QStringLiteral("experimentCancel"), false,
                            body.get());
    connect(m_cancelButton, &QPushButton::clicked, this, &ExperimentPanel::cancel);
    row->addWidget(m_cancelButton);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    // Called only after the text, the bar and the button exist, since showProgress writes to each
    // of them.
    showProgress();
    return body;
}

// The results body: a run count with the CSV export button, a table with one line per run, and a
// button for a new experiment.
std::unique_ptr<QWidget> ExperimentPanel::resultsBody()
{
    auto body = std::make_unique<QWidget>();
    auto *column = new QVBoxLayout(body.get());
    column->setContentsMargins(0, 8, 0, 0);
    column->setSpacing(0);
    auto *heading = new QHBoxLayout;
    QLabel *count = whiteText(QString::number(m_rows.size()) + QStringLiteral(" corridas"), 13, themeColor::whiteReadout,
                              body.get());
    count->setObjectName(QStringLiteral("experimentCount"));
    heading->addWidget(count);
    heading->addStretch(1);
    QToolButton *csv = iconButton(lineIcon(LineIcon::table, QColor::fromRgba(themeColor::whiteIcon)), QStringLiteral("Exportar CSV"),
                                  QStringLiteral("experimentExport"), body.get());
    csv->setText(QStringLiteral("Exportar CSV"));
    csv->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    csv->setFont(monoStyle().withPixelSize(12).font());
    csv->setStyleSheet(QStringLiteral("QToolButton { color: %1; border: none; background: transparent; }")
                           .arg(cssColor(themeColor::whiteIcon)));
    connect(csv, &QToolButton::clicked, this, &ExperimentPanel::exportCsv);
    heading->addWidget(csv);
    column->addLayout(heading);
    column->addSpacing(8);

    // Three fixed columns come first, then one per monitor name found in the rows.
    const QStringList monitors = experimentMonitorNames(m_rows);
    const QStringList headings = QStringList{QStringLiteral("valor"), QStringLiteral("rep."), QStringLiteral("completo")} + monitors;
    auto *table = new QTableWidget(int(m_rows.size()), int(headings.size()), body.get());
    table->setObjectName(QStringLiteral("experimentTable"));
    table->setHorizontalHeaderLabels(headings);
    table->verticalHeader()->hide();
    table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    table->setSelectionMode(QAbstractItemView::NoSelection);
    table->setFocusPolicy(Qt::NoFocus);
    table->setShowGrid(false);
    table->setFont(monoStyle().withPixelSize(11).font());
    table->horizontalHeader()->setFont(monoStyle().withPixelSize(11).font());
    table->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The whole table's height: the dialog's body scrolls, the table only sideways.
    table->setSizeAdjustPolicy(QAbstractScrollArea::AdjustToContents);
    table->setStyleSheet(QStringLiteral("QTableWidget { background: transparent; color: white; border: none; }"
                                        "QTableWidget::item { padding: 0 5px; }"));
    table->horizontalHeader()->setStyleSheet(
        QStringLiteral("QHeaderView { background: %1; border: none; }"
                       "QHeaderView::section { background: transparent; color: %2; border: none; padding: 4px 8px; }")
            .arg(cssColor(themeColor::whiteHeadingFill), cssColor(themeColor::whiteReadout)));
    table->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    table->verticalHeader()->setDefaultSectionSize(22);
    for (int r = 0; r < int(m_rows.size()); ++r) {
        // Each row's cells are built against the same monitor list, so every value lands under its
        // heading.
        const QStringList cells = experimentCells(m_rows[std::size_t(r)], monitors);
        for (int c = 0; c < cells.size(); ++c)
            table->setItem(r, c, new QTableWidgetItem(cells[c]));
    }
    // Column widths are set after all items are in, so they fit the widest cell.
    table->resizeColumnsToContents();
    column->addWidget(table);
    column->addSpacing(12);
    auto *row = new QHBoxLayout;
    QPushButton *again = button(QStringLiteral("Nuevo experimento"), LineIcon::replay, QStringLiteral("experimentAgain"),
                                false, body.get());
    connect(again, &QPushButton::clicked, this, &ExperimentPanel::newExperiment);
    row->addWidget(again);
    row->addStretch(1);
    column->addLayout(row);
    column->addStretch(1);
    return body;
}

void ExperimentPanel::start()
{
    auto read = readExperimentForm(m_fields);
    // On a failed check the phase stays form and only the message is shown, leaving the typed
    // fields as they are.
    if (auto *message = std::get_if<QString>(&read)) {
        m_errorText = *message;
        showError();
        return;
    }
    const ExperimentSettings settings = std::get<ExperimentSettings>(std::move(read));
    m_errorText.reset();
    m_phase = ExperimentPhase::running;
    // A flag of this sweep's own: an earlier sweep still running unseen keeps its answer.
    m_cancelRequested = std::make_shared<bool>(false);
    m_currentInterpreter = nullptr;
    m_doneRuns = 0;
    // Planned runs until the sweep reports its own count: 5 values × 3 repetitions = 15.
    m_totalRuns = settings.steps * settings.repetitions;
    // The running body exists before the sweep starts, so its first progress signal has widgets to
    // update.
    showBody();

    SweepRequest request;
    // A copy of its own: the learner may edit or close the workspace while the sweep runs.
    request.program = std::make_shared<const BlockList>(copyBlockTree(*m_blocks));
    request.sliderName = settings.paramName;
    request.lowest = settings.min;
    request.highest = settings.max;
    request.valueCount = settings.steps;
    request.repetitions = settings.repetitions;
    request.maxSteps = settings.maxSteps;
    // The lambda holds its own share of the flag, so a later start that replaces m_cancelRequested
    // does not change what this sweep reads.
    request.stopRequested = [flag = m_cancelRequested] { return *flag; };
    m_sweep = runParameterSweep(std::move(request));
    connect(m_sweep, &ParameterSweep::interpreterStarted, this,
            [this](MiniPython *interpreter) { m_currentInterpreter = interpreter; });
    connect(m_sweep, &ParameterSweep::progress, this, [this](qint64 done, qint64 planned) {
        m_doneRuns = done;
        m_totalRuns = planned;
        showProgress();
    });
    // The message is only stored here; sweepFinished reads it to choose between the form and the
    // results.
    connect(m_sweep, &ParameterSweep::refused, this, [this](const QString &message) { m_errorText = message; });
    connect(m_sweep, &ParameterSweep::finished, this, &ExperimentPanel::sweepFinished);
    // Passes the sweep on to whoever listens to this panel.
    emit sweepStarted(m_sweep);
}

// Sets the flag the sweep polls, disables the cancel button through showProgress, and stops the
// current interpreter if one has started.
void ExperimentPanel::cancel()
{
    *m_cancelRequested = true;
    showProgress();
    if (m_currentInterpreter)
        m_currentInterpreter->cancel();
}

void ExperimentPanel::sweepFinished(const std::vector<ExperimentRow> &rows)
{
    // Cleared so a later cancel cannot reach an interpreter from a finished sweep.
    m_currentInterpreter = nullptr;
    // A refused sweep goes back to the form with its message.
    m_phase = m_errorText ? ExperimentPhase::form : ExperimentPhase::results;
    // The rows are stored even when the sweep was refused.
    m_rows = rows;
    showBody();
}

// Outside the form phase the new texts are only stored; they appear the next time the form is
// built.
void ExperimentPanel::setFields(ExperimentFields fields)
{
    m_fields = std::move(fields);
    if (m_phase == ExperimentPhase::form)
        showBody();
}

// m_fields is untouched, so the new form shows the previous experiment's values.
void ExperimentPanel::newExperiment()
{
    m_phase = ExperimentPhase::form;
    showBody();
}

void ExperimentPanel::exportCsv()
{
    // Without an export sink the button does nothing; the file name joins a fixed prefix, the
    // export timestamp and ".csv".
    if (m_exports)
        m_exports(experimentCsv(m_fields.paramName, m_rows).toUtf8(),
                  QStringLiteral("zemarill_experimento_") + exportTimestamp() + QStringLiteral(".csv"));
}

} // namespace zemarill

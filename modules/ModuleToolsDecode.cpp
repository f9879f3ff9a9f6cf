/*
 * Decodes a typed value through TDecodeLogic and shows the result in a table. A number gives one
 * row per reading, with UTC and local time, bold when likely, and a button that sends the reading
 * to the date/time page. A date-time gives one row per stamp kind with its number. UpdateValues
 * runs when the input edit is left and when preferences change. The event filter calls Arrange
 * whenever the frame's content is resized. The log line and the clipboard text come from the
 * logic's last result.
 */
#include "ModuleToolsDecode.h"

#include "GeneralDM.h"
#include "GeneralHelp.h"
#include "KrvWidgetsEdits.h"

#include <QApplication>
#include <QClipboard>
#include <QEvent>
#include <QHeaderView>
#include <QLabel>
#include <QScrollArea>
#include <QTableWidget>
#include <QToolButton>

namespace {
// colGoto holds a button set as a cell widget rather than an item.
enum TColumn { colKind, colUtc, colLocal, colGoto, ColumnCount };

// Milliseconds in a day, used to split a UTC instant into a day number and a fraction of a day.
constexpr std::int64_t MsPerDay = 86'400'000;
} // namespace

TDecodeForm::TDecodeForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TAppPage(owner), FMainWindow(mainWindow), FDM(dm ? dm : TGeneralDM::Instance())
{
    setObjectName(QStringLiteral("TDecodeForm"));
    SetHelpContext(this, HelpContextDecodePage);
    BuildControls();
    // Runs last, so the first Arrange and UpdateValues find every control already built.
    UpdatePreferences(true);
}

TDecodeForm::~TDecodeForm() = default;

void TDecodeForm::BuildControls()
{
    FFrame = NewCalcsPageFrame(this, this, QStringLiteral("Timestamp Decoder"), {}, true);
    QWidget *c = FFrame.Content;
    // The filter sees the content's resize events, so the table grows and shrinks with the view.
    c->installEventFilter(this);

    FInputEdit = NewLabeledEdit<TKrvLabeledEdit>(c, QStringLiteral("Value:"));
    FInputEdit->setObjectName(QStringLiteral("DecodeEdit"));
    FInputEdit->setAccessibleName(QStringLiteral("Value"));
    FInputEdit->setToolTip(
        QStringLiteral("A time stamp or day count, decimal or hexadecimal (0x…),<br>or a date-time "
                       "YYYY-MM-DD HH:MM:SS (UTC) to see every number for it."));
    FInputEdit->SetUICtrl(FDM->DefUICtrl());
    // The table is rebuilt only when the edit is left, not on every keystroke.
    FInputEdit->OnExit = [this](QObject *) { UpdateValues(); };

    FMessage = new QLabel(c);
    FMessage->setObjectName(QStringLiteral("DecodeMessage"));
    FMessage->setWordWrap(true);

    FTable = new QTableWidget(0, ColumnCount, c);
    FTable->setObjectName(QStringLiteral("DecodeTable"));
    FTable->setAccessibleName(QStringLiteral("Readings"));
    FTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    FTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    FTable->verticalHeader()->hide();
    FTable->horizontalHeader()->setStretchLastSection(false);
    // Rows are read-only and selected whole, and the columns size to their content.
    FTable->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
}

void TDecodeForm::Arrange()
{
    const QFontMetrics fm(font());
    const int h = FInputEdit->sizeHint().height();
    const int gap = std::max(4, h / 4);
    const int labelW = fm.horizontalAdvance(QStringLiteral("Value:")) + 8;
    // The input is as wide as a long hex stamp followed by a date-time, so typical values fit
    // without scrolling.
    const int inputW = fm.horizontalAdvance(QStringLiteral("0x01D9B0A1F8C3E000 2024-06-10T06:13:20.000")) + 16;
    FInputEdit->setGeometry(12 + labelW, 12, inputW, h);
    FMessage->setGeometry(12, 12 + h + gap, labelW + inputW, fm.height() + 4);
    const int top = FMessage->geometry().bottom() + gap;
    const QSize room = FFrame.Content->size();
    const int tableW = std::max(labelW + inputW, room.width() - 24);
    // The table spans the content's width and height but never falls below the input row's width
    // or eight rows' height. The minimum size set next makes the surrounding view scroll rather
    // than squeeze it.
    FTable->setGeometry(12, top, tableW, std::max(8 * h, room.height() - top - 12));
    FFrame.Content->setMinimumSize(12 + labelW + inputW + 12, top + 8 * h + 12);
}

bool TDecodeForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == FFrame.Content && event->type() == QEvent::Resize)
        Arrange();
    return TAppPage::eventFilter(watched, event);
}

void TDecodeForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    UpdateTitleFont(FFrame.Title, font());
    Arrange();
    UpdateValues();
}

void TDecodeForm::UpdateValues()
{
    // The text goes to the logic before the empty check, so the logic always holds what the edit
    // shows.
    FLogic.SetInput(FInputEdit->Text());
    FTable->setRowCount(0);
    // An empty table still names its columns (not "1 2 3 4").
    FTable->setHorizontalHeaderLabels({QStringLiteral("Kind"), QStringLiteral("UTC"), QStringLiteral("Local Time"), QString()});
    FMessage->clear();
    // Empty or blank input leaves an empty table with no message.
    if (FInputEdit->Text().trimmed().isEmpty())
        return;
    // A failed read shows the logic's error text and no rows.
    if (!FLogic.UpdateValues()) {
        FMessage->setText(FLogic.Error());
        return;
    }
    if (FLogic.IsDateTime()) {
        FTable->setHorizontalHeaderLabels({QStringLiteral("Kind"), QStringLiteral("Number"), QString(), QString()});
        FMessage->setText(QStringLiteral("%1 UTC as every kind of number")
                              .arg(QString::fromLatin1(StampInstantText(*FLogic.DateTime()))));
        for (int k = 0; k < StampKindCount; ++k) {
            const std::string &number = FLogic.Numbers()[static_cast<std::size_t>(k)];
            // Kinds that have no number for this date-time get no row.
            if (number.empty())
                continue;
            const int row = FTable->rowCount();
            FTable->insertRow(row);
            FTable->setItem(row, colKind, new QTableWidgetItem(TDecodeLogic::KindLabel(TStampKind(k))));
            FTable->setItem(row, colUtc, new QTableWidgetItem(QString::fromLatin1(number)));
        }
        return;
    }
    // Counts the bold rows for the summary message below.
    int likely = 0;
    const std::vector<TDecodeLogic::TReading> &readings = FLogic.Readings();
    for (std::size_t i = 0; i < readings.size(); ++i) {
        const TDecodeLogic::TReading &r = readings[i];
        const int row = FTable->rowCount();
        FTable->insertRow(row);
        auto *kind = new QTableWidgetItem(TDecodeLogic::KindLabel(r.Kind));
        auto *utc = new QTableWidgetItem(QString::fromLatin1(StampInstantText(r.Utc)));
        auto *local = new QTableWidgetItem(QString::fromLatin1(StampLocalText(r.Utc, r.OffsetSeconds)));
        if (r.Likely) {
            ++likely;
            for (QTableWidgetItem *item : {kind, utc, local}) {
                QFont bold = item->font();
                bold.setBold(true);
                item->setFont(bold);
            }
            kind->setToolTip(QStringLiteral("Within 50 years of today: a likely reading"));
        }
        FTable->setItem(row, colKind, kind);
        FTable->setItem(row, colUtc, utc);
        FTable->setItem(row, colLocal, local);
        auto *go = new QToolButton(FTable);
        // The row index in the object name tells one row's button from another's.
        go->setObjectName(QStringLiteral("GotoDateTimeBtn%1").arg(row));
        go->setText(QStringLiteral("Date/Time"));
        go->setAccessibleName(QStringLiteral("Show %1 on the date/time page").arg(kind->text()));
        go->setToolTip(QStringLiteral("Show this reading (UTC) on the Date/Time-Based page."));
        // With no main window the buttons are disabled, and GotoReading checks for it again.
        go->setEnabled(FMainWindow != nullptr);
        const int index = static_cast<int>(i);
        connect(go, &QToolButton::clicked, this, [this, index] { GotoReading(index); });
        FTable->setCellWidget(row, colGoto, go);
    }
    // Example: two bold rows give "2 likely readings …", one gives the singular form, and none
    // gives the "No reading" text.
    FMessage->setText(likely == 1    ? QStringLiteral("1 likely reading (in bold), within 50 years of today")
                      : likely > 1   ? QStringLiteral("%1 likely readings (in bold), within 50 years of today").arg(likely)
                                     : QStringLiteral("No reading within 50 years of today"));
}

void TDecodeForm::GotoReading(int index)
{
    const std::vector<TDecodeLogic::TReading> &readings = FLogic.Readings();
    // The index was captured when the button was built, so it is checked against the current
    // readings.
    if (!FMainWindow || index < 0 || index >= static_cast<int>(readings.size()))
        return;
    // Instants are counted from 1 January 1 (reference date 1), never before it.
    const TStampInstant utc = readings[static_cast<std::size_t>(index)].Utc;
    // Example: utc = 2 × 86,400,000 + 43,200,000 gives reference date 3 and time 0.5, which is
    // noon.
    const auto rd = static_cast<TKrvRefDate>(utc / MsPerDay + 1);
    const double time = static_cast<double>(utc % MsPerDay) / MsPerDay;
    FMainWindow->GotoDateTime(rd, time);
}

QString TDecodeForm::GetLogInfo()
{
    const QString input = FInputEdit->Text().trimmed();
    // An empty input or a logic error leaves nothing to log, and the copy below then puts empty
    // text on the clipboard.
    if (input.isEmpty() || !FLogic.Error().isEmpty())
        return QString();
    return TrimLogLine(QStringLiteral("Value: ") + input + u' ' + FLogic.GetFullLogInfo());
}

void TDecodeForm::DoCopy()
{
    QApplication::clipboard()->setText(GetLogInfo());
}

void TDecodeForm::DoClear()
{
    // The emptied edit makes UpdateValues clear the table and the message.
    FInputEdit->SetText(QString());
    UpdateValues();
}

/*
 * Shows one duration as grouped text and as six decimal unit fields, all held by TDurationLogic.
 * Leaving a changed field hands its value to the logic, and the logic then rewrites every field,
 * so all fields always agree. kRows drives both the building and the arranging of the fields in
 * the logic's field order, and each field has a check box that chooses whether it goes into the
 * log line. The two unit combos bound the grouped text and the spin edit sets the decimals.
 * UpdateValues pushes those settings into the logic before each recompute. A typed value the logic
 * cannot take is refused with a message, and the current duration is shown again.
 */
#include "ModuleToolsDuration.h"

#include "GeneralDM.h"
#include "GeneralHelp.h"
#include "KrvFormattersComponents.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsSpinEdits.h"

#include <QApplication>
#include <QClipboard>
#include <QLabel>
#include <cmath>

namespace {
using L = TDurationLogic;

// One row per logic field: the field index, the object names of its edit and log box, its label
// and its tooltip.
struct TFieldRow {
    int field;
    const char *name;
    const char *logName;
    const char *label;
    const char *hint;
};

// clang-format off
constexpr TFieldRow kRows[] = {
    {L::fDuration,     "DurationEdit", "LogDurationCB",     "Duration: ",       "Duration grouped from Start Duration<br>to End Duration."},
    {L::fWeeks,        "Weeks",        "LogWeeksCB",        "As Weeks:",        "Duration as Decimal Weeks"},
    {L::fDays,         "Days",         "LogDaysCB",         "As Days:",         "Duration as Decimal Days"},
    {L::fHours,        "Hours",        "LogHoursCB",        "As Hours:",        "Duration as Decimal Hours"},
    {L::fMinutes,      "Minutes",      "LogMinutesCB",      "As Minutes:",      "Duration as Decimal Minutes"},
    {L::fSeconds,      "Seconds",      "LogSecondsCB",      "As Seconds:",      "Duration as Decimal Seconds"},
    {L::fMilliseconds, "Milliseconds", "LogMillisecondsCB", "As Milliseconds:", "Duration as Decimal Milliseconds"},
};
// clang-format on
static_assert(std::size(kRows) == L::FieldTotal);

// Each unit's length in days: a typed figure is refused when it names more days than a duration
// holds, where the duration would silently stop at its limit and show another length.
constexpr long double kDaysPerUnit[] = {0, 7.0L, 1.0L, 1.0L / 24, 1.0L / 1440, 1.0L / 86400, 1.0L / 86400000};
// The day limit named in the refusal message. The check refuses anything of 2,147,483,648 days or
// more. Example: 306,783,378 weeks is 2,147,483,646 days and is accepted, while one more week
// gives 2,147,483,653 days and is refused.
constexpr long double kMaxDays = 2147483647.0L;

QString DurationMessage(const TKrvStrictDurationText &checked, const QString &text)
{
    // The typed text and any unknown word are HTML-escaped before going into the message. Invalid,
    // None and any error not listed all end in the general "could not be read" text.
    const QString shown = text.trimmed().toHtmlEscaped();
    switch (checked.Error) {
    case TKrvStrictDurationText::UnknownUnit:
        return QStringLiteral("\"%1\" is not a unit of time.").arg(checked.UnknownWord.toHtmlEscaped());
    case TKrvStrictDurationText::TooManyParts:
        return QStringLiteral("A duration has at most %1 parts.").arg(TKrvStrictDurationText::MaxParts);
    case TKrvStrictDurationText::OutOfRange:
        return QStringLiteral("\"%1\" is too long a duration.").arg(shown);
    case TKrvStrictDurationText::Invalid:
    case TKrvStrictDurationText::None:
        break;
    }
    return QStringLiteral("\"%1\" could not be read as a duration.").arg(shown);
}
} // namespace

TDurationForm::TDurationForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TAppPage(owner)
    , FMainWindow(mainWindow)
    , FDM(dm ? dm : TGeneralDM::Instance())
    , FLogic(FDM->DefFormatter())
{
    setObjectName(QStringLiteral("TDurationForm"));
    SetHelpContext(this, HelpContextDurationPage);
    BuildControls();
    // Set from the logic before the first UpdateValues, which reads the spin edit back into the
    // logic. Without this, the spin edit's starting value would replace the logic's decimal
    // places.
    FDecimalsSE->SetValue(FLogic.DecimalPlaces());
    UpdatePreferences(true);
}

TDurationForm::~TDurationForm() = default;

void TDurationForm::BuildControls()
{
    TKrvFormatter *formatter = FDM->DefFormatter();
    TKrvUICtrl *uiCtrl = FDM->DefUICtrl();

    FFrame = NewCalcsPageFrame(this, this, QStringLiteral("Duration Tool"));
    QWidget *c = FFrame.Content;

    FDecimalsSE = NewLabeledEdit<TKrvLabeledSpinEdit>(c, QStringLiteral("Decimal Places"));
    FDecimalsSE->setObjectName(QStringLiteral("DecimalsSE"));
    FDecimalsSE->setAccessibleName(QStringLiteral("Decimal Places"));
    FDecimalsSE->setToolTip(QStringLiteral("Decimal Places to Display"));
    FDecimalsSE->SetUICtrl(uiCtrl);
    FDecimalsSE->SetMinValue(0);
    // The spin edit allows 0 to 12 decimal places.
    FDecimalsSE->SetMaxValue(12);
    FDecimalsSE->SetAllowNegatives(false);

    for (const TFieldRow &row : kRows) {
        TKrvBaseEdit *edit = nullptr;
        // Only the duration row gets a text edit. Every other row gets a float edit.
        if (row.field == L::fDuration) {
            // A text edit: what is typed reaches the logic as typed and is read as strictly as the
            // command line reads it, rather than by the duration edit's lenient reading.
            FDurationEdit = NewLabeledEdit<TKrvLabeledEdit>(c, QString::fromUtf8(row.label));
            FDurationEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
            edit = FDurationEdit;
        } else {
            auto *number = NewLabeledEdit<TKrvLabeledFloatEdit>(c, QString::fromUtf8(row.label));
            edit = number;
        }
        edit->setObjectName(QString::fromLatin1(row.name));
        edit->setAccessibleName(QString::fromUtf8(row.label).trimmed());
        edit->setToolTip(QString::fromUtf8(row.hint));
        edit->SetFormatter(formatter);
        edit->SetUICtrl(uiCtrl);
        // Both arrays are indexed by logic field, so FieldEdit and LogBox can look a control up by
        // the logic's field number.
        FEdits[static_cast<std::size_t>(row.field)] = edit;
        FLogBoxes[static_cast<std::size_t>(row.field)] = NewLogBox(c, row.logName, uiCtrl);
        const int field = row.field;
        // Each exit handler captures its own field number by value.
        edit->OnExit = [this, field](QObject *) { FieldExit(field); };
    }

    const auto unitCombo = [&](const char *name, const QString &label, const QString &hint) {
        auto *combo = new TKrvLabeledDurationTypeComboBox(c);
        combo->EditLabel()->SetCaption(label);
        combo->setObjectName(QString::fromLatin1(name));
        combo->setAccessibleName(label);
        combo->setToolTip(hint);
        combo->SetFormatter(formatter);
        combo->SetUICtrl(uiCtrl);
        return combo;
    };
    FStartCombo = unitCombo("StartCombo", QStringLiteral("Start Duration"),
                            QStringLiteral("Duration to start with in the display to the left."));
    FEndCombo = unitCombo("EndCombo", QStringLiteral("End Duration"),
                          QStringLiteral("Duration to finish with in the display to the left."));
    FStartCombo->SetDurationType(FLogic.StartUnit());
    FEndCombo->SetDurationType(FLogic.EndUnit());
    FStartCombo->OnChange = [this](QObject *) { UnitsChanged(true); };
    // The flag tells UnitsChanged which combo the user moved.
    FEndCombo->OnChange = [this](QObject *) { UnitsChanged(false); };

    const auto decimals = [this](QObject *) {
        // Recomputes only when the value really changed, so clicking or leaving without a change
        // does nothing.
        if (FDecimalsSE->Value() != FLogic.DecimalPlaces())
            UpdateValues();
    };
    FDecimalsSE->OnClick = decimals;
    FDecimalsSE->OnExit = decimals;
}

void TDurationForm::Arrange()
{
    const QFontMetrics fm(font());
    const int h = FDurationEdit->sizeHint().height();
    const int gap = std::max(4, h / 4);
    const int boxW = h;

    int labelW = 0;
    for (const TFieldRow &r : kRows)
        labelW = std::max(labelW, fm.horizontalAdvance(QString::fromUtf8(r.label)));
    labelW += 8;
    const int numW = fm.horizontalAdvance(QStringLiteral("-185,542,587,100,000.000000000000")) + 16;
    // Wide enough for the longest unit name plus the drop-down button, or the combo's own size
    // hint if that is wider.
    const int comboW = std::max(FStartCombo->sizeHint().width(), fm.horizontalAdvance(QStringLiteral("Milliseconds")) + h + 16);

    const auto place = [&](int field, int x, int y) {
        FieldEdit(field)->setGeometry(x, y, numW, h);
        LogBox(field)->setGeometry(x + numW + gap, y, boxW, h);
    };
    // The decimal places on the first row; the unit choosers' captions stand above their boxes,
    // on the duration's row.
    const int x0 = 12 + labelW;
    FDecimalsSE->setGeometry(x0, 12, fm.horizontalAdvance(QStringLiteral("000")) + 40, h);
    // Leaves one text line under the decimals row for the combo captions that stand above their
    // boxes.
    const int y0 = 12 + h + gap + fm.height() + 4;
    place(L::fDuration, x0, y0);
    const int startX = x0 + numW + gap + boxW + 4 * gap;
    FStartCombo->setGeometry(startX, y0, comboW, h);
    FEndCombo->setGeometry(startX + comboW + 2 * gap, y0, comboW, h);
    // The right column ends under the End combo's right edge, but it never moves closer to the
    // left column than one label width past the left column's log box.
    const int x1 = FEndCombo->geometry().right() + 1 - numW;
    const int x1Min = x0 + numW + gap + boxW + 2 * gap + labelW;
    const int right = std::max(x1, x1Min);
    int y = y0 + h + 2 * gap;
    for (const int f : {L::fWeeks, L::fDays, L::fHours}) {
        place(f, x0, y);
        // Each left-column field is paired with the field three after it in the logic's order and
        // placed in the right column.
        place(f + 3, right, y);
        y += h + gap;
    }
    // Wide enough for the right column's log box or the End combo, whichever reaches further.
    FFrame.Content->resize(std::max(right + numW + gap + boxW, FEndCombo->geometry().right() + 1) + 12, y + 12);
}

void TDurationForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    UpdateTitleFont(FFrame.Title, font());
    Arrange();
    UpdateValues();
}

void TDurationForm::UpdateValues()
{
    // Settings go into the logic first, so a changed spin edit or combo takes effect in this
    // recompute.
    FLogic.SetDecimalPlaces(FDecimalsSE->Value());
    FLogic.SetStartUnit(FStartCombo->DurationType());
    FLogic.SetEndUnit(FEndCombo->DurationType());
    FLogic.UpdateValues();
    for (int f = 0; f < L::FieldTotal; ++f) {
        TKrvBaseEdit *edit = FieldEdit(f);
        edit->SetText(FLogic.FieldText(f));
        // Writing the text marks the edit modified. Clearing the flag keeps FieldExit, which acts
        // only on modified edits, from taking the program's own text for input.
        edit->setModified(false);
    }
}

QString TDurationForm::GetLogInfo()
{
    // Only the fields whose log boxes are ticked go into the log line.
    return FLogic.GetLogInfo(ChosenLogFields(FLogBoxes));
}

void TDurationForm::DoCopy()
{
    QApplication::clipboard()->setText(GetLogInfo());
}

void TDurationForm::DoClear()
{
    for (TKrvCheckBox *box : FLogBoxes)
        box->SetChecked(false);
    FLogic.Clear();
    // The combos are reset to the logic's cleared units before UpdateValues. Otherwise
    // UpdateValues would push the old combo units back into the logic.
    FStartCombo->SetDurationType(FLogic.StartUnit());
    FEndCombo->SetDurationType(FLogic.EndUnit());
    UpdateValues();
}

void TDurationForm::UnitsChanged(bool start)
{
    // The logic keeps the end unit at or below the start unit; both boxes show its choice.
    if (start)
        FLogic.SetStartUnit(FStartCombo->DurationType());
    else
        FLogic.SetEndUnit(FEndCombo->DurationType());
    FStartCombo->SetDurationType(FLogic.StartUnit());
    FEndCombo->SetDurationType(FLogic.EndUnit());
    UpdateValues();
}

void TDurationForm::Refuse(TKrvBaseEdit *edit, const QString &message)
{
    // The message is tied to the refused edit.
    ShowFieldMessage(edit, message);
    // Every edit shows the duration again, the refused text included.
    UpdateValues();
}

void TDurationForm::FieldExit(int field)
{
    TKrvBaseEdit *edit = FieldEdit(field);
    // Leaving an edit the user did not change does nothing.
    if (!edit->isModified())
        return;
    // Cleared first, so every path, a refusal included, leaves the edit unmodified.
    edit->setModified(false);
    if (field == L::fDuration)
        return DurationExit();
    // Every field other than the duration was built as a labeled float edit, so its value is read
    // as a float.
    const Extended value = static_cast<TKrvFloatEdit *>(edit)->AsFloat();
    // Checked by size in days whatever the sign. Example: −50 hours is 50 × 1/24, about 2.08 days.
    const long double days = std::fabs(static_cast<long double>(value)) * kDaysPerUnit[field];
    // Infinity and NaN are refused along with values that are too large.
    if (!std::isfinite(days) || days >= kMaxDays + 1)
        return Refuse(edit, QStringLiteral("A duration is at most 2,147,483,647 days long."));
    switch (field) {
    case L::fWeeks: FLogic.ApplyWeeks(value); break;
    case L::fDays: FLogic.ApplyDays(value); break;
    case L::fHours: FLogic.ApplyHours(value); break;
    case L::fMinutes: FLogic.ApplyMinutes(value); break;
    case L::fSeconds: FLogic.ApplySeconds(value); break;
    case L::fMilliseconds: FLogic.ApplyMilliseconds(value); break;
    // Any other field returns without a recompute.
    default: return;
    }
    UpdateValues();
}

void TDurationForm::DurationExit()
{
    const QString text = FDurationEdit->Text();
    // The logic reads the text strictly and reports an error kind. On None, UpdateValues shows the
    // figures for the new duration.
    const TKrvStrictDurationText checked = FLogic.ApplyStrictDurationText(text);
    if (checked.Error != TKrvStrictDurationText::None)
        return Refuse(FDurationEdit, DurationMessage(checked, text));
    UpdateValues();
}

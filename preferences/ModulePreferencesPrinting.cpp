/*
 * Builds the Printing page's controls for the printer font, its size and the top, bottom and left
 * margins, and carries values between them and the Prefs fields. BuildControls creates each
 * control with a handler that writes one Prefs field unless FFilling is set. UpdateChanges raises
 * FFilling while it loads the controls from Prefs, so those handlers stay quiet. Factory puts the
 * factory values into the controls and copies all five back through TakeSettings. Arrange places
 * the font row, the margin column and the note from the font metrics, then sizes Content().
 */
#include "ModulePreferencesPrinting.h"

#include "GeneralDM.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsSpinEdits.h"

#include <QFontDatabase>
#include <QLabel>

namespace {
// Margins beyond this (more than three inches at the printer's 600 pixels per inch) would leave
// no room for the log on a common page.
constexpr int kMaxMargin = 2000;
} // namespace

TPrefPrintingForm::TPrefPrintingForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TPrefPageBase(owner, mainWindow, dm, QStringLiteral("  Customize Printing"), HelpContextPrefPrinting)
{
    setObjectName(QStringLiteral("TPrefPrintingForm"));
    BuildControls();
    UpdateForm();
}

// Arial is looked up by family name in the font database; where it is missing, the family of the
// desktop's general UI font is used instead.
QString TPrefPrintingForm::FactoryFontName()
{
    const QString arial = QStringLiteral("Arial");
    return QFontDatabase::hasFamily(arial) ? arial : QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void TPrefPrintingForm::BuildControls()
{
    QWidget *c = Content();
    TKrvUICtrl *ui = DM()->DefUICtrl();

    PrinterFCB = new TKrvLabeledFontComboBox(c);
    PrinterFCB->setObjectName(QStringLiteral("PrinterFCB"));
    PrinterFCB->EditLabel()->SetCaption(QStringLiteral("Printer Font"));
    PrinterFCB->setAccessibleName(QStringLiteral("Printer Font"));
    PrinterFCB->setToolTip(QStringLiteral("Font to used when printing the Log."));
    PrinterFCB->SetUICtrl(ui);
    // An empty selection leaves PrinterFontName as it was, so this handler never writes an empty
    // name.
    PrinterFCB->OnChange = [this](QObject *) {
        if (!FFilling && !PrinterFCB->SelectFont().isEmpty())
            Prefs.PrinterFontName = PrinterFCB->SelectFont();
    };

    PrinterFontSizeSE = new TKrvSpinEdit(c);
    PrinterFontSizeSE->setObjectName(QStringLiteral("PrinterFontSizeSE"));
    PrinterFontSizeSE->setAccessibleName(QStringLiteral("Printer Font Size"));
    PrinterFontSizeSE->setToolTip(QStringLiteral("Font Size to use for printing the Log."));
    PrinterFontSizeSE->SetUICtrl(ui);
    PrinterFontSizeSE->SetAllowNegatives(false);
    PrinterFontSizeSE->SetMinValue(4);
    PrinterFontSizeSE->SetMaxValue(72);
    // The size is written only on a spin click or on leaving the edit. FFilling keeps the loads in
    // UpdateChanges and Factory from writing it back.
    const auto sizeChanged = [this](QObject *) {
        if (!FFilling)
            Prefs.PrinterFontSize = PrinterFontSizeSE->Value();
    };
    PrinterFontSizeSE->OnClick = sizeChanged;
    PrinterFontSizeSE->OnExit = sizeChanged;

    // Builds one margin edit. setting points at the TAppPreferences member the edit owns, so one
    // shared OnExit handler writes MarginTop, MarginBottom or MarginLeft as the edit calls for.
    // Bounds are active and forced at 0 to kMaxMargin.
    const auto marginEdit = [&](const char *name, const QString &label, const QString &hint, int TAppPreferences::*setting) {
        auto *edit = new TKrvLabeledIntEdit(c);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetLabelPosition(lpLeft);
        edit->SetLabelSpacing(6);
        edit->EditLabel()->SetCaption(label);
        edit->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setAccessibleName(label);
        edit->setToolTip(hint);
        edit->SetUICtrl(ui);
        edit->SetAllowNegatives(false);
        edit->Bounds()->SetLower(0);
        edit->Bounds()->SetUpper(kMaxMargin);
        edit->Bounds()->SetActive(true);
        edit->Bounds()->SetForceBounds(true);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->OnExit = [this, edit, setting](QObject *) {
            if (!FFilling)
                Prefs.*setting = edit->Value();
        };
        return edit;
    };
    MarginTop = marginEdit("MarginTop", QStringLiteral("Print Margin Top:"),
                           QStringLiteral("<b>Margin</b> at the <b>Top</b><br>of the printed page in pixels."), &TAppPreferences::MarginTop);
    MarginBottom = marginEdit("MarginBottom", QStringLiteral("Print Margin Bottom:"),
                              QStringLiteral("<b>Margin</b> at the <b>Bottom</b><br>of the printed page in pixels."),
                              &TAppPreferences::MarginBottom);
    MarginLeft = marginEdit("MarginLeft", QStringLiteral("Print Margin Left:"),
                            QStringLiteral("<b>Margin</b> at the <b>Left</b><br>of the printed page in pixels."), &TAppPreferences::MarginLeft);

    BasicPrintingLbl = new QLabel(QStringLiteral("Only a basic printing engine is included, for more sophisticed printing we recommend that you "
                                                 "copy and paste the Log into MS Word or some other Editor."),
                                  c);
    BasicPrintingLbl->setObjectName(QStringLiteral("BasicPrintingLbl"));
    BasicPrintingLbl->setWordWrap(true);
}

void TPrefPrintingForm::UpdateChanges()
{
    // FFilling is held over all five loads, so any handler the setters set off returns without
    // writing. Prefs stays exactly as it was read.
    FFilling = true;
    MarginTop->SetValue(Prefs.MarginTop);
    MarginBottom->SetValue(Prefs.MarginBottom);
    MarginLeft->SetValue(Prefs.MarginLeft);
    ShowFontInUse(PrinterFCB, Prefs.PrinterFontName);
    PrinterFontSizeSE->SetValue(Prefs.PrinterFontSize);
    FFilling = false;
}

void TPrefPrintingForm::TakeSettings()
{
    // All five values are copied from what the controls now hold. The font keeps its old name when
    // the combo has no selection.
    Prefs.MarginTop = MarginTop->Value();
    Prefs.MarginBottom = MarginBottom->Value();
    Prefs.MarginLeft = MarginLeft->Value();
    if (!PrinterFCB->SelectFont().isEmpty())
        Prefs.PrinterFontName = PrinterFCB->SelectFont();
    Prefs.PrinterFontSize = PrinterFontSizeSE->Value();
}

void TPrefPrintingForm::Factory()
{
    FFilling = true;
    // The factory values (margins 50, size 10, the factory font) go into the controls first with
    // the handlers silenced. TakeSettings then copies them into Prefs in one pass, so Prefs
    // matches what the controls show.
    MarginTop->SetValue(50);
    MarginBottom->SetValue(50);
    MarginLeft->SetValue(50);
    PrinterFCB->SetSelectFont(FactoryFontName());
    PrinterFontSizeSE->SetValue(10);
    FFilling = false;
    TakeSettings();
}

void TPrefPrintingForm::Arrange()
{
    const QFontMetrics fm(font());
    const int h = RowHeight();
    const int gap = 6;
    const int labelH = fm.height() + 4;
    // Example: with h = 24, a sample-name advance of 150 and an average character width of 7,
    // comboW = max(150 + 72, 7 × 16 = 112) = 222.
    const int comboW = std::max(fm.horizontalAdvance(QStringLiteral("DejaVu Sans Mono Bold")) + 3 * h, 16 * fm.averageCharWidth());
    // The font combo's caption stands above it.
    PrinterFCB->setGeometry(12, 12 + labelH, comboW, h);
    const int sizeW = fm.horizontalAdvance(QStringLiteral("000")) + h + 12;
    PrinterFontSizeSE->setGeometry(PrinterFCB->geometry().right() + 1 + 4, 12 + labelH, sizeW, h);
    // The margin edits right-aligned with the font combo, their captions to their left.
    const int editW = fm.horizontalAdvance(QStringLiteral("00000")) + 16;
    // Each margin edit ends flush with the combo's right edge. With the combo at x 12 and width
    // 222, its right is 233, so a 51-pixel edit starts at x 183.
    int y = PrinterFCB->geometry().bottom() + 1 + gap;
    for (TKrvLabeledIntEdit *edit : {MarginTop, MarginBottom, MarginLeft}) {
        edit->setGeometry(PrinterFCB->geometry().right() + 1 - editW, y, editW, h);
        y += h + gap;
    }
    // The loop left one gap too many below the last edit; this swaps it for a 12-pixel space above
    // the note.
    y += 12 - gap;
    int labelLeft = 12;
    // Each caption sits 6 pixels left of its edit, and labelLeft finds where the leftmost caption
    // starts. Starting from 12, it only drops when a caption would cross the page's left margin.
    for (TKrvLabeledIntEdit *edit : {MarginTop, MarginBottom, MarginLeft})
        labelLeft = std::min(labelLeft, edit->x() - 6 - fm.horizontalAdvance(edit->EditLabel()->text()));
    const int right = PrinterFontSizeSE->geometry().right();
    // The note spans from the left margin to the size edit's right edge, or at least 40 average
    // characters. It takes the height its wrapped text needs at that width.
    const int noteW = std::max(right - 12, 40 * fm.averageCharWidth());
    BasicPrintingLbl->setGeometry(12, y, noteW, BasicPrintingLbl->heightForWidth(noteW));
    // A caption wider than the combo pushes the whole block right.
    if (labelLeft < 12) {
        // Example: a caption starting at x −23 gives a shift of 35, which moves the five controls
        // right so that the caption starts at 12.
        const int shift = 12 - labelLeft;
        for (QWidget *w : std::initializer_list<QWidget *>{PrinterFCB, PrinterFontSizeSE, MarginTop, MarginBottom, MarginLeft})
            w->move(w->x() + shift, w->y());
    }
    // Content() becomes the rightmost and lowest extent of the controls plus a 12-pixel margin;
    // this is the area the scroll area scrolls over.
    Content()->resize(std::max(PrinterFontSizeSE->geometry().right(), BasicPrintingLbl->geometry().right()) + 12,
                      BasicPrintingLbl->geometry().bottom() + 12);
}

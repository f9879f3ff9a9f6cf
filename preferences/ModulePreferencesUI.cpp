/*
 * Builds the User Interface page and ties each control to where its setting lives. The display
 * style, UI font, font size and hint state live in Prefs. The read-only, focus and hot colours
 * live in the data module's colour section, number display in its formatter's float section, and
 * precedence and prefix functions in its calculator. Each handler writes its setting at once
 * unless FFilling is set, which UpdateChanges does while loading every control from those same
 * places. Factory writes the recommended values to all of them and then reloads the controls.
 * Arrange lays the page out in three columns at the current font.
 */
#include "ModulePreferencesUI.h"

#include "GeneralAppStyler.h"
#include "GeneralDM.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsSpinEdits.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QToolButton>

namespace {
// A radio group as high as its captions and items need at the font.
int GroupHeight(const QFontMetrics &fm, int items, int rowHeight)
{
    // The height is the caption line plus 5, one rowHeight per item, plus 4. With a 16-pixel font,
    // three items and 22-pixel rows, that is 16 + 5 + 66 + 4 = 91.
    return fm.height() + 5 + items * rowHeight + 4;
}
} // namespace

TPrefUIForm::TPrefUIForm(QWidget *owner, IMainWindow *mainWindow, TGeneralDM *dm)
    : TPrefPageBase(owner, mainWindow, dm, QStringLiteral("  User Interface"), HelpContextPrefUI)
{
    setObjectName(QStringLiteral("TPrefUIForm"));
    BuildControls();
    UpdateForm();
}

QString TPrefUIForm::FactoryFontName()
{
    // The factory UI font is the family of the desktop's general UI font, with no named family
    // tried first.
    return QFontDatabase::systemFont(QFontDatabase::GeneralFont).family();
}

void TPrefUIForm::BuildControls()
{
    QWidget *c = Content();
    TGeneralDM *dm = DM();
    TKrvUICtrl *ui = dm->DefUICtrl();
    TKrvFormatter *formatter = dm->DefFormatter();

    StyleRG = new TKrvRadioGroup(c);
    StyleRG->setObjectName(QStringLiteral("StyleRG"));
    StyleRG->SetCaption(QStringLiteral("Choose Display Style"));
    StyleRG->setAccessibleName(QStringLiteral("Choose Display Style"));
    StyleRG->setToolTip(QStringLiteral("Choose Visual Style"));
    StyleRG->SetUICtrl(ui);
    QStringList styles;
    // Items are listed by name in style index order, 0 to StyleCount − 1. The selection is the
    // index AppStyle reports for the stored WindowStyle.
    for (int i = 0; i < StyleCount; ++i)
        styles << QString::fromLatin1(AppStyle(i).name);
    StyleRG->SetItems(styles);
    StyleRG->SetItemIndex(AppStyle(Prefs.WindowStyle).index);
    StyleRG->OnClick = [this](QObject *) {
        // A negative ItemIndex means no item is chosen and is ignored. Prefs.WindowStyle is
        // written before UpdateStyle is called, and ReapplyPreferences runs last.
        if (FFilling || StyleRG->ItemIndex() < 0)
            return;
        Prefs.WindowStyle = StyleRG->ItemIndex();
        DM()->UpdateStyle();
        ReapplyPreferences();
    };

    // The three colour combos share one builder: each caption sits left of its box, right-aligned,
    // 6 pixels away. Arrange leaves room for this with labelW + 6 before the combo column.
    const auto colourCombo = [&](const char *name, const QString &label, const QString &hint) {
        auto *combo = new TKrvLabeledColorComboBox(c);
        combo->setObjectName(QString::fromLatin1(name));
        combo->SetLabelPosition(lpLeft);
        combo->SetLabelSpacing(6);
        combo->EditLabel()->SetCaption(label);
        combo->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        combo->setAccessibleName(label);
        combo->setToolTip(hint);
        combo->SetUICtrl(ui);
        return combo;
    };
    ROCCB = colourCombo("ROCCB", QStringLiteral("Read Only Colour"),
                        QStringLiteral("Colour of Editable Control when <b>Read Only</b>."));
    FocusCCB = colourCombo("FocusCCB", QStringLiteral("Focus Colour"),
                           QStringLiteral("Colour of Editable Control when it has the <b>Focus</b>."));
    HotCCB = colourCombo("HotCCB", QStringLiteral("Hot Colour"),
                         QStringLiteral("Colour of Editable Control when the <b>Mouse Passes</b> over it, and it is not Read Only nor has the Focus."));
    PickROColourBtn = NewPickColourButton(c, "PickROColourBtn", ROCCB, QStringLiteral("Choose Colour from Dialog"));
    PickFocusColourBtn = NewPickColourButton(c, "PickFocusColourBtn", FocusCCB, QStringLiteral("Choose Colour from Dialog"));
    PickHotColourBtn = NewPickColourButton(c, "PickHotColourBtn", HotCCB, QStringLiteral("Choose Colour from Dialog"));
    ROCCB->OnChange = [this](QObject *) {
        if (FFilling)
            return;
        DM()->DefUICtrl()->ColorSettings()->SetReadOnlyColor(ROCCB->SelectColor());
        // The log list and the grids take the read-only colour from the preferences.
        ReapplyPreferences();
    };
    // The focus and hot colours only update the colour section. Unlike the read-only colour, they
    // make no ReapplyPreferences call.
    FocusCCB->OnChange = [this](QObject *) {
        if (!FFilling)
            DM()->DefUICtrl()->ColorSettings()->SetFocusColor(FocusCCB->SelectColor());
    };
    HotCCB->OnChange = [this](QObject *) {
        if (!FFilling)
            DM()->DefUICtrl()->ColorSettings()->SetHotColor(HotCCB->SelectColor());
    };

    DefaultFCB = new TKrvLabeledFontComboBox(c);
    DefaultFCB->setObjectName(QStringLiteral("DefaultFCB"));
    DefaultFCB->SetLabelPosition(lpLeft);
    DefaultFCB->SetLabelSpacing(6);
    DefaultFCB->EditLabel()->SetCaption(QStringLiteral("Default Font"));
    DefaultFCB->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    DefaultFCB->setAccessibleName(QStringLiteral("Default Font"));
    DefaultFCB->setToolTip(QStringLiteral("Font to used as the base for Display.<br>Not all Fonts will look as equally good."));
    DefaultFCB->SetUICtrl(ui);
    DefaultFCB->OnChange = [this](QObject *) {
        // An empty selection is ignored, so UIFontName keeps a family name.
        if (FFilling || DefaultFCB->SelectFont().isEmpty())
            return;
        Prefs.UIFontName = DefaultFCB->SelectFont();
        ReapplyPreferences();
    };

    DefSizeSE = new TKrvSpinEdit(c);
    DefSizeSE->setObjectName(QStringLiteral("DefSizeSE"));
    DefSizeSE->setAccessibleName(QStringLiteral("Font Size"));
    DefSizeSE->setToolTip(QStringLiteral("Font Size to use for Display.<br>If set too large then display anomalies will occur."));
    DefSizeSE->SetUICtrl(ui);
    DefSizeSE->SetAllowNegatives(false);
    DefSizeSE->SetMinValue(6);
    DefSizeSE->SetMaxValue(72);
    // Both a spin click and leaving the edit go through FontSizeChanged, which skips a size that
    // has not changed.
    DefSizeSE->OnClick = [this](QObject *) { FontSizeChanged(); };
    DefSizeSE->OnExit = [this](QObject *) { FontSizeChanged(); };

    ThousandsRG = new TKrvRadioGroup(c);
    ThousandsRG->setObjectName(QStringLiteral("ThousandsRG"));
    ThousandsRG->SetCaption(QStringLiteral("Thousands Separators"));
    ThousandsRG->setAccessibleName(QStringLiteral("Thousands Separators"));
    ThousandsRG->setToolTip(QStringLiteral("Choose how Thousands Separators should be displayed."));
    ThousandsRG->SetUICtrl(ui);
    ThousandsRG->SetItems({QStringLiteral("Do not Show"), QStringLiteral("Show Standard"), QStringLiteral("Show using Lakh Format")});
    ThousandsRG->OnClick = [this](QObject *) {
        // Index 0 turns separators off, 1 shows standard grouping and 2 shows lakh grouping.
        // ShowThousands is set for 1 and 2, LakhFormatting only for 2.
        const int index = ThousandsRG->ItemIndex();
        if (FFilling || index < 0)
            return;
        TKrvFloatSection *f = DM()->DefFormatter()->FloatSettings();
        f->SetShowThousands(index > 0);
        f->SetLakhFormatting(index == 2);
    };

    ShowHintCB = NewPrefCheck(c, "ShowHintCB", QStringLiteral("Show Tool Tips (Hints)?"),
                          QStringLiteral("When Checked <b>Tool Tips</b> or Hints are shown when the Mouse passes over Controls that have Hints."), ui);
    ShowHintCB->OnClick = [this](QObject *) {
        if (FFilling)
            return;
        // HintState is stored as 1 or 0; UpdateChanges treats any non-zero value as checked.
        Prefs.HintState = ShowHintCB->Checked() ? 1 : 0;
        ReapplyPreferences();
    };
    TrimTrailingCB = NewPrefCheck(c, "TrimTrailingCB", QStringLiteral("Trim Trailing Zeroes"),
                              QStringLiteral("Trim Trailing Zeroes after the Decimal Point.<br>If Decimal Places is set sufficiently high then when this is "
                                             "checked it will act like a <em>floating decimal point</em>."),
                              ui);
    TrimTrailingCB->OnClick = [this](QObject *) {
        if (!FFilling)
            DM()->DefFormatter()->FloatSettings()->SetTrimTrailingZeroes(TrimTrailingCB->Checked());
    };
    PrefixFnCB = NewPrefCheck(c, "PrefixFnCB", QStringLiteral("Prefix Operation for Functions?"),
                          QStringLiteral("If checked then many of the functions (in Calculator and Expressions) will work as prefix functions - thus 5 "
                                         "+ log 10 would be used instead of 5 + 10 log."),
                          ui);
    PrefixFnCB->OnClick = [this](QObject *) {
        if (!FFilling)
            DM()->KrvCalculator()->SetPrefixFunctions(PrefixFnCB->Checked());
    };
    PrecedenceCB = NewPrefCheck(c, "PrecedenceCB", QStringLiteral("Normal Precedence for Operators?"),
                            QStringLiteral("If checked then 5 + 2 x 3 = 11.<br>If unchecked then 5 + 2 x 3 = 21."), ui);
    PrecedenceCB->OnClick = [this](QObject *) {
        if (!FFilling)
            DM()->KrvCalculator()->SetPrecedence(PrecedenceCB->Checked());
    };
    LeadingZeroesCB = NewPrefCheck(c, "LeadingZeroesCB", QStringLiteral("Show Leading Zeroes on Secondary Units?"),
                               QStringLiteral("When displaying mixed units, like degrees and minutes, then when checked secondary (and following) "
                                              "units will show leading zeroes."),
                               ui);
    LeadingZeroesCB->OnClick = [this](QObject *) {
        if (!FFilling)
            DM()->DefFormatter()->FloatSettings()->SetLeadingZeroes(LeadingZeroesCB->Checked());
    };

    SciLbl = new QLabel(QStringLiteral("Scientific Notation"), c);
    SciLbl->setObjectName(QStringLiteral("SciLbl"));
    // Builds the two non-negative scientific-notation limit edits, captions on the left, with
    // SetDecimalOverride on. Each then gets its own decimal places below.
    const auto limitEdit = [&](const char *name, const QString &label, const QString &hint) {
        auto *edit = new TKrvLabeledFloatEdit(c);
        edit->setObjectName(QString::fromLatin1(name));
        edit->SetLabelPosition(lpLeft);
        edit->SetLabelSpacing(6);
        edit->EditLabel()->SetCaption(label);
        edit->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        edit->setAccessibleName(label);
        edit->setToolTip(hint);
        edit->SetUICtrl(ui);
        edit->SetAllowNegatives(false);
        edit->SetDecimalOverride(true);
        return edit;
    };
    MinValue = limitEdit("MinValue", QStringLiteral("Min Value:"),
                         QStringLiteral("Any value with a Magnitude less than this will be displayed in Scientific Notation."));
    MaxValue = limitEdit("MaxValue", QStringLiteral("Max Value:"),
                         QStringLiteral("Any value with a Magnitude greater than this will be displayed in Scientific Notation."));
    // MinValue has 17 decimal places, enough digits for a small limit such as the factory
    // 0.0000001. MaxValue has none, matching the whole-number factory limit 1000000000.
    MinValue->SetDecimalPlaces(17);
    MaxValue->SetDecimalPlaces(0);
    MinValue->OnExit = [this](QObject *) {
        if (!FFilling)
            DM()->DefFormatter()->FloatSettings()->SetSciMin(static_cast<double>(MinValue->AsFloat()));
    };
    MaxValue->OnExit = [this](QObject *) {
        if (!FFilling)
            DM()->DefFormatter()->FloatSettings()->SetSciMax(static_cast<double>(MaxValue->AsFloat()));
    };

    SampleFrame = new QFrame(c);
    SampleFrame->setObjectName(QStringLiteral("SampleFrame"));
    SampleFrame->setFrameShape(QFrame::StyledPanel);
    SampleLbl = new QLabel(QStringLiteral("Sample Controls"), SampleFrame);
    SampleLbl->setObjectName(QStringLiteral("SampleLbl"));
    SampleLbl->setAlignment(Qt::AlignCenter);
    NormalEdit = new TKrvLabeledEdit(SampleFrame);
    NormalEdit->setObjectName(QStringLiteral("NormalEdit"));
    NormalEdit->SetLabelPosition(lpLeft);
    NormalEdit->SetLabelSpacing(6);
    NormalEdit->EditLabel()->SetCaption(QStringLiteral("Normal Edit:"));
    NormalEdit->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    NormalEdit->setAccessibleName(QStringLiteral("Normal Edit"));
    NormalEdit->setToolTip(QStringLiteral("This is a Normal Edit"));
    NormalEdit->SetUICtrl(ui);
    NormalEdit->SetText(QStringLiteral("Normal"));
    ReadOnlyEdit = new TKrvLabeledFloatEdit(SampleFrame);
    ReadOnlyEdit->setObjectName(QStringLiteral("ReadOnlyEdit"));
    ReadOnlyEdit->SetLabelPosition(lpLeft);
    ReadOnlyEdit->SetLabelSpacing(6);
    ReadOnlyEdit->EditLabel()->SetCaption(QStringLiteral("Read Only Edit:"));
    ReadOnlyEdit->EditLabel()->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    ReadOnlyEdit->setAccessibleName(QStringLiteral("Read Only Edit"));
    ReadOnlyEdit->setToolTip(QStringLiteral("This is a Read Only Numeric Edit with a Positive Value"));
    ReadOnlyEdit->SetFormatter(formatter);
    ReadOnlyEdit->SetUICtrl(ui);
    ReadOnlyEdit->SetReadOnly(true);
    // This sample is formatted by the same default formatter whose float settings this page edits.
    // Its value has enough whole digits to show both standard and lakh grouping.
    ReadOnlyEdit->SetAsFloat(12345678.1234L);
    ReadOnlyEdit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
}

void TPrefUIForm::FontSizeChanged()
{
    // Leaving the edit unchanged finds the value equal to Prefs.UIFontSize and returns, so
    // ReapplyPreferences runs only on a real change. A spin click from a stored 9 writes 10 and
    // re-applies.
    if (FFilling || DefSizeSE->Value() == Prefs.UIFontSize)
        return;
    Prefs.UIFontSize = DefSizeSE->Value();
    ReapplyPreferences();
}

void TPrefUIForm::UpdateChanges()
{
    // FFilling is held over all the loads, so no handler writes back or re-applies while the
    // controls are set from the stored values.
    FFilling = true;
    TGeneralDM *dm = DM();
    const TKrvColorSection *colours = dm->DefUICtrl()->ColorSettings();
    const TKrvFloatSection *f = dm->DefFormatter()->FloatSettings();
    // Restore shows the style it applies, so the choice follows the setting here too.
    StyleRG->SetItemIndex(AppStyle(Prefs.WindowStyle).index);
    ROCCB->SetSelectColor(colours->ReadOnlyColor());
    FocusCCB->SetSelectColor(colours->FocusColor());
    HotCCB->SetSelectColor(colours->HotColor());
    ShowFontInUse(DefaultFCB, Prefs.UIFontName);
    DefSizeSE->SetValue(Prefs.UIFontSize);
    TrimTrailingCB->SetChecked(f->TrimTrailingZeroes());
    LeadingZeroesCB->SetChecked(f->LeadingZeroes());
    MaxValue->SetAsFloat(f->SciMax());
    MinValue->SetAsFloat(f->SciMin());
    PrefixFnCB->SetChecked(dm->KrvCalculator()->PrefixFunctions());
    PrecedenceCB->SetChecked(dm->KrvCalculator()->Precedence());
    ShowHintCB->SetChecked(Prefs.HintState != 0);
    // This is the inverse of ThousandsRG's handler. Separators off give 0 whatever LakhFormatting
    // holds; on with lakh gives 2, and on without lakh gives 1.
    ThousandsRG->SetItemIndex(!f->ShowThousands() ? 0 : f->LakhFormatting() ? 2 : 1);
    FFilling = false;
}

void TPrefUIForm::Factory()
{
    TGeneralDM *dm = DM();
    TKrvUICtrl *ui = dm->DefUICtrl();
    // The three colour writes are grouped between BeginUpdate and EndUpdate of the UI control.
    ui->BeginUpdate();
    ui->ColorSettings()->SetReadOnlyColor(RGBColor(240, 255, 255));
    ui->ColorSettings()->SetFocusColor(RGBColor(255, 255, 224));
    ui->ColorSettings()->SetHotColor(RGBColor(127, 255, 212));
    ui->EndUpdate();
    // The settings are written straight to Prefs, the float section and the calculator rather than
    // through the controls. UpdateStyle then applies style 0, UpdateChanges shows the new values
    // with handlers silenced, and ReapplyPreferences runs last.
    Prefs.WindowStyle = 0;
    Prefs.UIFontName = FactoryFontName();
    Prefs.UIFontSize = 9;
    TKrvFloatSection *f = dm->DefFormatter()->FloatSettings();
    f->SetTrimTrailingZeroes(false);
    f->SetLeadingZeroes(false);
    f->SetLakhFormatting(false);
    f->SetShowThousands(true);
    f->SetSciMax(1000000000);
    f->SetSciMin(0.0000001);
    dm->KrvCalculator()->SetPrecedence(true);
    dm->KrvCalculator()->SetPrefixFunctions(true);
    dm->UpdateStyle();
    UpdateChanges();
    ReapplyPreferences();
}

void TPrefUIForm::Arrange()
{
    const QFontMetrics fm(font());
    const int h = RowHeight();
    const int itemH = fm.height() + 6;
    const int gap = 6;

    // The style group is as wide as its caption plus 24, or as any style name plus three row
    // heights, whichever is widest.
    int styleW = fm.horizontalAdvance(QStringLiteral("Choose Display Style")) + 24;
    for (const QString &s : StyleRG->Items())
        styleW = std::max(styleW, fm.horizontalAdvance(s) + 3 * h);
    StyleRG->setGeometry(6, 12, styleW, GroupHeight(fm, StyleCount, itemH));

    // The colour and font combos in one column, their captions right-aligned to its left.
    int labelW = 0;
    for (const QString &t : {QStringLiteral("Read Only Colour"), QStringLiteral("Focus Colour"), QStringLiteral("Hot Colour"),
                             QStringLiteral("Default Font")})
        labelW = std::max(labelW, fm.horizontalAdvance(t));
    // The combo column starts 12 pixels right of the style group, after the widest caption and the
    // 6-pixel label spacing. Example: a group right edge of 155 and a widest caption of 100 give
    // comboX = 155 + 1 + 12 + 100 + 6 = 274.
    const int comboX = StyleRG->geometry().right() + 1 + 12 + labelW + 6;
    const int comboW = std::max(fm.horizontalAdvance(QStringLiteral("Medium Aquamarine")) + 3 * h, 14 * fm.averageCharWidth());
    int y = 12;
    for (auto [combo, pick] : {std::pair{ROCCB, PickROColourBtn}, std::pair{FocusCCB, PickFocusColourBtn}, std::pair{HotCCB, PickHotColourBtn}}) {
        combo->setGeometry(comboX, y, comboW, h);
        // Each pick button is a square one row high, 4 pixels right of its combo.
        pick->setGeometry(comboX + comboW + 4, y, h, h);
        y += h + gap;
    }
    DefaultFCB->setGeometry(comboX, y, comboW, h);
    // The size edit takes a pick button's place in the font row. Its width is three digits plus a
    // row height and 12, and never less than a square.
    const int sizeW = std::max(h, fm.horizontalAdvance(QStringLiteral("000")) + h + 12);
    DefSizeSE->setGeometry(comboX + comboW + 4, y, sizeW, h);
    // A 12-pixel space, not the 6-pixel gap, separates the font row from the thousands group.
    y += h + 12;
    const QString thousandsCaption = QStringLiteral("Show using Lakh Format");
    // The thousands group is at least as wide as the combos and widens when its longest item needs
    // more.
    const int thousandsW = std::max(comboW, fm.horizontalAdvance(thousandsCaption) + 3 * h);
    ThousandsRG->setGeometry(comboX, y, thousandsW, GroupHeight(fm, 3, itemH));
    y = ThousandsRG->geometry().bottom() + 1 + 12;
    ShowHintCB->setGeometry(comboX, y, std::max(ShowHintCB->sizeHint().width(), comboW), h);
    // middleBottom keeps the middle column's lowest point for the page height at the end.
    const int middleBottom = ShowHintCB->geometry().bottom();

    // The sample frame right of the size edit, from the style group's top.
    const int sampleX = std::max(DefSizeSE->geometry().right(), ThousandsRG->geometry().right()) + 1 + 12;
    QFont sampleFont = font();
    // A font sized in pixels reports a point size of −1, so the two-point enlargement is made only
    // for point-sized fonts. Otherwise the sample caption keeps the page font.
    if (sampleFont.pointSize() > 0)
        sampleFont.setPointSize(sampleFont.pointSize() + 2);
    SampleLbl->setFont(sampleFont);
    const int sampleLblH = QFontMetrics(sampleFont).height() + 4;
    const int sampleLabelW = std::max(fm.horizontalAdvance(QStringLiteral("Normal Edit:")), fm.horizontalAdvance(QStringLiteral("Read Only Edit:")));
    // The sample edits are sized for the lakh-grouped text of the read-only sample's value, plus
    // 24.
    const int sampleEditW = fm.horizontalAdvance(QStringLiteral("12,34,56,789.1234")) + 24;
    // The frame is wide enough for a caption-and-edit row with 12-pixel margins, or for the
    // enlarged caption plus 24, whichever is wider.
    const int frameW = std::max(12 + sampleLabelW + 6 + sampleEditW + 12, QFontMetrics(sampleFont).horizontalAdvance(SampleLbl->text()) + 24);
    SampleLbl->setGeometry(2, 6, frameW - 4, sampleLblH);
    // Both sample edits end 12 pixels inside the frame's right edge, with their captions extending
    // to their left.
    NormalEdit->setGeometry(frameW - 12 - sampleEditW, 6 + sampleLblH + gap, sampleEditW, h);
    ReadOnlyEdit->setGeometry(frameW - 12 - sampleEditW, NormalEdit->geometry().bottom() + 1 + gap, sampleEditW, h);
    // The frame's height comes from the read-only edit's bottom plus 12, since its children are
    // placed before the frame itself.
    SampleFrame->setGeometry(sampleX, 12, frameW, ReadOnlyEdit->geometry().bottom() + 1 + 12);

    // The check boxes under the frame, then the scientific notation limits.
    y = SampleFrame->geometry().bottom() + 1 + 12;
    int right = SampleFrame->geometry().right();
    // Each check box takes its preferred width, and right follows the widest for the page width.
    for (TKrvCheckBox *box : {TrimTrailingCB, LeadingZeroesCB, PrefixFnCB, PrecedenceCB}) {
        box->setGeometry(sampleX, y, box->sizeHint().width(), h);
        right = std::max(right, box->geometry().right());
        y += h + gap;
    }
    y += 12 - gap;
    SciLbl->setGeometry(sampleX, y, fm.horizontalAdvance(SciLbl->text()) + 8, h);
    y += h + gap;
    const int limitLabelW = std::max(fm.horizontalAdvance(QStringLiteral("Min Value:")), fm.horizontalAdvance(QStringLiteral("Max Value:")));
    const int limitW = fm.horizontalAdvance(QStringLiteral("0.00000000000000001")) + 24;
    // Both limit edits start past the wider of their two captions plus the 6-pixel label spacing.
    // They are sized for a value with 17 decimals.
    MinValue->setGeometry(sampleX + limitLabelW + 6, y, limitW, h);
    y += h + gap;
    MaxValue->setGeometry(sampleX + limitLabelW + 6, y, limitW, h);
    right = std::max(right, MaxValue->geometry().right());
    // The page height is the lowest of the style group, the middle column and the right column,
    // plus a 12-pixel margin.
    const int bottom = std::max({MaxValue->geometry().bottom(), middleBottom, StyleRG->geometry().bottom()});
    Content()->resize(right + 12, bottom + 12);
}

/*
 * Combo boxes built on one base that takes its colours from a linked UI control, keeps the
 * library's keyboard conventions, blocks user changes while read-only and widens its open list to
 * fit the entries. Each derived box fills its entries lazily: SetUpItems, called from the derived
 * constructor, runs FillItems once. DisplayText then moves the current index to match the stored
 * value (month, zone, unit, font or colour), and Activated passes a user's pick to TakeChoice,
 * whose result decides whether OnChange fires. The colour and font list objects hold the entry
 * texts and values and draw the sample boxes; the owner-drawn boxes paint through a delegate that
 * calls back into DrawItem.
 */
#include "KrvWidgetsComboBoxes.h"

#include "KrvCalendarDurations.h"
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"
#include "KrvRegionalSettings.h"
#include "KrvStringsTools.h"

#include <QAbstractItemView>
#include <QFontDatabase>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QLocale>
#include <QPainter>
#include <QStyleOptionComboBox>
#include <QStylePainter>
#include <QStyledItemDelegate>
#include <algorithm>

namespace {
// Entries of the owner-drawn boxes are this tall, whatever the font.
constexpr int kItemHeight = 17;

// Focus that moves between the box and its own open list carries PopupFocusReason; the focus
// handlers use this to ignore those moves.
bool IsPopupFocus(const QFocusEvent *event)
{
    return event->reason() == Qt::PopupFocusReason;
}
} // namespace

// ---------------------------------------------------------------------------------------------
// Base box

TKrvBaseComboBox::TKrvBaseComboBox(QWidget *parent)
    : QComboBox(parent)
{
    // Hover events let the box repaint when the mouse enters or leaves it.
    setAttribute(Qt::WA_Hover);
    // Derived boxes set their own count to fit their entries.
    setMaxVisibleItems(8);
    // Only a choice the user makes counts as a change; setting values from code reports nothing.
    connect(this, &QComboBox::activated, this, &TKrvBaseComboBox::Activated);
    // Inside a constructor only this class's UpdateColor runs; derived overrides are reached only
    // by later calls.
    UpdateColor();
}

TKrvBaseComboBox::~TKrvBaseComboBox() = default;

// FormatterChanged runs only when Set reports that the link changed.
void TKrvBaseComboBox::SetFormatter(TKrvFormatter *value)
{
    if (FFormatter.Set(value))
        FormatterChanged();
}

void TKrvBaseComboBox::SetUICtrl(TKrvUICtrl *value)
{
    if (FUICtrl.Set(value))
        UpdateColor();
}

// Only one link is cleared per call: the formatter is checked first, then the UI control.
void TKrvBaseComboBox::ComponentDestroyed(QObject *sender)
{
    if (FFormatter.Forget(sender))
        FormatterChanged();
    else if (FUICtrl.Forget(sender))
        UpdateColor();
}

// A null sender is ignored; otherwise the sender is matched against the two linked objects.
void TKrvBaseComboBox::ComponentChanged(QObject *sender)
{
    if (!sender)
        return;
    if (sender == static_cast<QObject *>(FFormatter.get()))
        FormatterChanged();
    else if (sender == static_cast<QObject *>(FUICtrl.get()))
        UpdateColor();
}

// Before SetUpItems has run there are no entries to refill, so only the display is refreshed.
void TKrvBaseComboBox::FormatterChanged()
{
    // The entries are texts the formatter gave (month and unit names): showing the value alone
    // would leave the list in the old words.
    if (FLoaded)
        FillItems();
    DisplayText();
}

// Derived boxes override this to move the current index to their value first, then call this
// repaint.
void TKrvBaseComboBox::DisplayText()
{
    update();
}

// Runs once; FOldItemIndex gets the first index so that a read-only box has something to go back
// to.
void TKrvBaseComboBox::SetUpItems()
{
    if (FLoaded)
        return;
    FLoaded = true;
    FillItems();
    FOldItemIndex = currentIndex();
}

// clear() resets the current index to -1, so callers set it again afterwards (through DisplayText
// or setCurrentIndex); the blocker keeps the rebuild from emitting index signals.
void TKrvBaseComboBox::ReplaceItems(const QStringList &texts)
{
    const QSignalBlocker block(this);
    clear();
    addItems(texts);
}

// In a non-editable box an unknown text gives findText's -1, which clears the selection.
void TKrvBaseComboBox::SetAsString(const QString &value)
{
    if (isEditable())
        setEditText(value);
    else
        setCurrentIndex(findText(value));
}

// Only an editable box has a line edit to make read-only as well.
void TKrvBaseComboBox::SetReadOnly(bool value)
{
    if (value == FReadOnly)
        return;
    FReadOnly = value;
    if (lineEdit())
        lineEdit()->setReadOnly(value);
    UpdateColor();
    Fire(OnReadOnlyChange);
}

// While an active colour section decides the colour, the refresh is left to the state changes that
// call UpdateColor.
void TKrvBaseComboBox::SetColor(TColor value)
{
    if (value == FColor)
        return;
    FColor = value;
    const TKrvColorSection *colors = FUICtrl ? FUICtrl->ColorSettings() : nullptr;
    if (!colors || !colors->Active())
        UpdateColor();
}

// The section's background for the current state wins; clNone from the section falls back to the
// box's own colour.
TColor TKrvBaseComboBox::ColorShowing() const
{
    const TKrvColorSection *colors = FUICtrl ? FUICtrl->ColorSettings() : nullptr;
    if (colors && colors->Active()) {
        const TColor c = colors->BackgroundColor(State());
        if (c != clNone)
            return c;
    }
    return FColor;
}

// Sets the background and text roles of the palette to the state colour, with text colours that
// stay readable on it.
void TKrvBaseComboBox::UpdateColor()
{
    const QPalette &app = QGuiApplication::palette();
    const QColor c = ColorToQColor(ColorShowing(), app);
    // A colour that does not convert to a valid QColor leaves the palette as it is.
    if (!c.isValid())
        return;
    // The state colours are pale by default: under a dark palette the text turns dark on them.
    const QColor text = ReadableOn(app.color(QPalette::Text), c);
    const QColor buttonText = ReadableOn(app.color(QPalette::ButtonText), c);
    // setPalette sends a palette change and repaints, so it is skipped when all four roles already
    // match; focus and hover call this often.
    if (palette().color(QPalette::Base) == c && palette().color(QPalette::Button) == c &&
        palette().color(QPalette::Text) == text && palette().color(QPalette::ButtonText) == buttonText)
        return;
    QPalette pal = palette();
    pal.setColor(QPalette::Base, c);
    pal.setColor(QPalette::Button, c);
    pal.setColor(QPalette::Text, text);
    pal.setColor(QPalette::ButtonText, buttonText);
    setPalette(pal);
}

// Widest entry text in the box's font plus 8 pixels of margin: a widest entry of 92 pixels gives
// 100.
int TKrvBaseComboBox::MaxItemWidth() const
{
    const QFontMetrics fm = fontMetrics();
    int widest = 0;
    for (int i = 0; i < count(); ++i)
        widest = std::max(widest, fm.horizontalAdvance(itemText(i)));
    return widest + 8;
}

int TKrvBaseComboBox::ScrollBarWidth() const
{
    return style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
}

// With auto width the list is as wide as its widest entry plus a scroll bar when one is needed,
// else the fixed width; it is never narrower than the box. Example: entries 120 wide, scroll bar
// 16, box 100 gives 136.
int TKrvBaseComboBox::PopupWidth() const
{
    const int wanted = FDropDownAutoWidth ? MaxItemWidth() + (ScrollBarNeeded() ? ScrollBarWidth() : 0) : FDropDownWidth;
    return std::max(wanted, width());
}

void TKrvBaseComboBox::showPopup()
{
    // The index before the list opens is what a read-only box goes back to in Activated.
    FOldItemIndex = currentIndex();
    const int w = PopupWidth();
    // A minimum of 0 leaves the list at the box's own width when the box is already wide enough.
    view()->setMinimumWidth(w > width() ? w : 0);
    QComboBox::showPopup();
}

// Runs on the user's pick from the list or the keyboard; setting the index from code does not
// reach it.
void TKrvBaseComboBox::Activated(int index)
{
    if (FReadOnly) {
        // The open list let the user pick; a read-only box goes back to what it showed.
        setCurrentIndex(FOldItemIndex);
        return;
    }
    // TakeChoice returns false when the pick was undone (a cancelled colour dialog), and then
    // OnChange stays silent.
    if (TakeChoice(index))
        Fire(OnChange);
}

// Returns true when the key must not reach QComboBox. Enter is always swallowed, moving focus
// first when Enter acts as Tab; in a read-only box printable keys are swallowed too, since typing
// selects a matching entry.
bool TKrvBaseComboBox::FilterKey(QKeyEvent *event)
{
    const int key = event->key();
    if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        if (EffectiveInputSettings(FUICtrl).EnterAsTab)
            focusNextPrevChild(true);
        return true;
    }
    return FReadOnly && !event->text().isEmpty() && event->text().at(0).isPrint();
}

void TKrvBaseComboBox::keyPressEvent(QKeyEvent *event)
{
    const TKrvInputValues input = EffectiveInputSettings(FUICtrl);
    // The keypad flag is removed so keypad arrows and keys count as plain.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const int key = event->key();
    const bool plain = mods == Qt::NoModifier;

    // Arrows as Tab comes before everything else, so Up and Down never move through the entries
    // with that setting on.
    if (plain && (key == Qt::Key_Up || key == Qt::Key_Down) && input.ArrowsAsTab) {
        focusNextPrevChild(key == Qt::Key_Down);
        return;
    }
    // Keypad period or comma types the formatter's decimal separator (or the regional one) into an
    // editable, writable box.
    if (plain && (event->modifiers() & Qt::KeypadModifier) && (key == Qt::Key_Period || key == Qt::Key_Comma) &&
        input.NumPadDecimal && lineEdit() && !FReadOnly) {
        const TFormatSettings &s = FFormatter ? FFormatter->FormatSettingsRecord() : RegionalFormatSettings();
        lineEdit()->insert(QString(s.DecimalSeparator));
        return;
    }
    if (FilterKey(event))
        return;
    if (FReadOnly) {
        // Moving through the entries would change the value; opening the list, leaving and
        // closing still work. Cut and paste go through the line edit, which is read-only too.
        const bool opens = key == Qt::Key_F4 || ((mods & Qt::AltModifier) && (key == Qt::Key_Up || key == Qt::Key_Down));
        // Besides opening, leaving and closing the list, only copy and select-all pass, and only
        // when a line edit exists.
        const bool passes = opens || key == Qt::Key_Tab || key == Qt::Key_Backtab || key == Qt::Key_Escape ||
                            (lineEdit() && (event->matches(QKeySequence::Copy) || event->matches(QKeySequence::SelectAll)));
        if (!passes)
            return;
    }
    QComboBox::keyPressEvent(event);
}

// A wheel turn would step to another entry, so a read-only box drops it.
void TKrvBaseComboBox::wheelEvent(QWheelEvent *event)
{
    if (FReadOnly)
        return;
    QComboBox::wheelEvent(event);
}

void TKrvBaseComboBox::focusInEvent(QFocusEvent *event)
{
    // The base handler runs first in both focus handlers so Qt's own focus state is set before the
    // colour is worked out.
    QComboBox::focusInEvent(event);
    if (IsPopupFocus(event))
        return;
    FFocused = true;
    // FEnterIndex records the entry shown when focus came in from outside the box.
    FEnterIndex = currentIndex();
    UpdateColor();
}

void TKrvBaseComboBox::focusOutEvent(QFocusEvent *event)
{
    QComboBox::focusOutEvent(event);
    if (IsPopupFocus(event))
        return; // the box's own open list
    // A read-only box never took the user's choice, so it still shows the entry it had on
    // entering (or one that code chose since, which must stay).
    FFocused = false;
    UpdateColor();
}

void TKrvBaseComboBox::enterEvent(QEnterEvent *event)
{
    QComboBox::enterEvent(event);
    FMouseOver = true;
    // Without hot tracking in an active colour section, hovering changes no colour, so no refresh
    // is needed.
    if (FUICtrl && FUICtrl->ColorSettings()->Active() && FUICtrl->ColorSettings()->ShowHotTracking())
        UpdateColor();
}

void TKrvBaseComboBox::leaveEvent(QEvent *event)
{
    QComboBox::leaveEvent(event);
    FMouseOver = false;
    if (FUICtrl && FUICtrl->ColorSettings()->Active() && FUICtrl->ColorSettings()->ShowHotTracking())
        UpdateColor();
}

void TKrvBaseComboBox::changeEvent(QEvent *event)
{
    QComboBox::changeEvent(event);
    // Disabled and enabled boxes take different state colours, so the palette follows before
    // OnEnabledChange fires.
    if (event->type() == QEvent::EnabledChange) {
        UpdateColor();
        Fire(OnEnabledChange);
    }
}

TKrvComboBox::TKrvComboBox(QWidget *parent)
    : TKrvBaseComboBox(parent)
{
    // The plain box starts with no entries; SetUpItems only marks the entries as loaded.
    SetUpItems();
}

QStringList TKrvComboBox::Items() const
{
    QStringList texts;
    for (int i = 0; i < count(); ++i)
        texts << itemText(i);
    return texts;
}

// Sorting is case-insensitive and stable, so texts equal apart from case keep their given order:
// "b", "A", "a" becomes "A", "a", "b".
void TKrvComboBox::SetItems(const QStringList &value)
{
    QStringList texts = value;
    if (FSorted)
        std::stable_sort(texts.begin(), texts.end(),
                         [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    ReplaceItems(texts);
}

// Turning sorting off leaves the present order; turning it on sorts the present entries and
// selects the same text again (the first match, or none if nothing was selected).
void TKrvComboBox::SetSorted(bool value)
{
    if (value == FSorted)
        return;
    FSorted = value;
    if (value) {
        const QString current = currentIndex() >= 0 ? currentText() : QString();
        SetItems(Items());
        setCurrentIndex(current.isEmpty() ? -1 : findText(current));
    }
}

// ---------------------------------------------------------------------------------------------
// Months

QStringList MonthItemTexts(TKrvMonthDisplay display, const TFormatSettings &settings)
{
    // Builds the twelve entries so that entry i stands for month i + 1; the name arrays of the
    // settings are read at positions 1 to 12.
    QStringList texts;
    for (int m = 1; m <= 12; ++m) {
        switch (display) {
        case monNumeric:
            texts << QString::number(m);
            break;
        case monShort:
            texts << settings.ShortMonthNames[static_cast<std::size_t>(m)];
            break;
        case monLong:
            texts << settings.LongMonthNames[static_cast<std::size_t>(m)];
            break;
        }
    }
    return texts;
}

int MonthFromName(const QString &text, bool longName, const TFormatSettings &settings)
{
    // Finds the first month whose name starts with the text, ignoring case through the locale.
    // With English names "ma" gives March, not May; empty text or no match gives 0.
    if (text.isEmpty())
        return 0;
    const QLocale locale;
    const QString wanted = locale.toUpper(text);
    for (int m = 1; m <= 12; ++m) {
        const QString &name = longName ? settings.LongMonthNames[static_cast<std::size_t>(m)]
                                       : settings.ShortMonthNames[static_cast<std::size_t>(m)];
        if (locale.toUpper(name).left(wanted.size()) == wanted)
            return m;
    }
    return 0;
}

int MonthFromDigits(const QString &text)
{
    // Only plain digits count: "07" gives 7, "13" gives 0, and an empty text fails toInt and gives
    // 0.
    if (!AllDigits(text))
        return 0;
    bool ok = false;
    const int value = text.toInt(&ok);
    return ok && value >= 1 && value <= 12 ? value : 0;
}

TKrvMonthComboBox::TKrvMonthComboBox(QWidget *parent)
    : TKrvBaseComboBox(parent)
    , FMonth(ThisMonth())
{
    // Twelve visible entries show the whole year without a scroll bar.
    resize(100, height());
    setMaxVisibleItems(12);
    SetUpItems();
}

const TFormatSettings &TKrvMonthComboBox::Settings() const
{
    return Formatter() ? Formatter()->FormatSettingsRecord() : RegionalFormatSettings();
}

int TKrvMonthComboBox::Month() const
{
    return FMonth;
}

// 0 is allowed and means no month: DisplayText then selects index -1 and the box shows nothing.
// Values outside 0 to 12 are ignored.
void TKrvMonthComboBox::SetMonth(int value)
{
    if (value == FMonth || value < 0 || value > 12)
        return;
    FMonth = value;
    DisplayText();
}

QString TKrvMonthComboBox::MonthShort() const
{
    // With no month (0) both name getters return an empty string.
    return FMonth >= 1 ? Settings().ShortMonthNames[static_cast<std::size_t>(FMonth)] : QString();
}

QString TKrvMonthComboBox::MonthLong() const
{
    return FMonth >= 1 ? Settings().LongMonthNames[static_cast<std::size_t>(FMonth)] : QString();
}

void TKrvMonthComboBox::SetMonthShort(const QString &value)
{
    // A name that matches no month gives 0 and so clears the month.
    SetMonth(MonthFromName(value, false, Settings()));
}

void TKrvMonthComboBox::SetMonthLong(const QString &value)
{
    SetMonth(MonthFromName(value, true, Settings()));
}

void TKrvMonthComboBox::SetDisplayFormat(TKrvMonthDisplay value)
{
    if (value == FMonthFormat)
        return;
    FMonthFormat = value;
    // FillItems ends with DisplayText, so either branch refreshes the display once.
    if (ItemsLoaded())
        FillItems();
    else
        DisplayText();
}

void TKrvMonthComboBox::FillItems()
{
    // The new texts follow the display format; DisplayText then restores the index that
    // ReplaceItems cleared.
    ReplaceItems(MonthItemTexts(FMonthFormat, Settings()));
    DisplayText();
}

void TKrvMonthComboBox::DisplayText()
{
    // Month m sits at index m - 1, so month 0 maps to -1, no selection.
    if (ItemsLoaded() && currentIndex() != FMonth - 1)
        setCurrentIndex(FMonth - 1);
    TKrvBaseComboBox::DisplayText();
}

bool TKrvMonthComboBox::TakeChoice(int index)
{
    // Entry 0 is January.
    FMonth = index + 1;
    return true;
}

// Before leaving, digits typed into an editable box are taken as a month, so "3" selects March in
// any display format; this runs before the base handler clears the focus state.
void TKrvMonthComboBox::focusOutEvent(QFocusEvent *event)
{
    if (!IsPopupFocus(event) && !ReadOnly()) {
        const int typed = MonthFromDigits(currentText());
        if (typed != 0)
            SetMonth(typed);
    }
    TKrvBaseComboBox::focusOutEvent(event);
}

// ---------------------------------------------------------------------------------------------
// Time zones

TKrvTimeZoneComboBox::TKrvTimeZoneComboBox(QWidget *parent)
    : TKrvBaseComboBox(parent)
{
    // The width fits the long zone display names.
    resize(250, height());
    setMaxVisibleItems(15);
    LoadTimeZones(FTimeZones);
    // A damaged zone file leaves a cleared record: a blank entry that would choose UTC under no
    // name, and that an empty name would find.
    FTimeZones.removeIf([](const TKrvTimeZoneInfo &z) { return z.KeyName.isEmpty(); });
    // Entry indexes are used as indexes into FTimeZones (TakeChoice, Current), so the blank
    // records must be gone before the entries are filled.
    SetUpItems();
}

void TKrvTimeZoneComboBox::FillItems()
{
    QStringList names;
    AddDisplayNames(FTimeZones, names);
    // Entry positions must stay those of FTimeZones; DisplayText then restores the index.
    ReplaceItems(names);
    DisplayText();
}

void TKrvTimeZoneComboBox::DisplayText()
{
    // FCurrItem of -1 clears the selection.
    if (ItemsLoaded() && currentIndex() != FCurrItem)
        setCurrentIndex(FCurrItem);
    TKrvBaseComboBox::DisplayText();
}

bool TKrvTimeZoneComboBox::TakeChoice(int index)
{
    FCurrItem = index;
    return true;
}

// Null when no zone is chosen or the index lies outside the array; every getter below falls back
// to an empty text, zero or a default record.
const TKrvTimeZoneInfo *TKrvTimeZoneComboBox::Current() const
{
    return FCurrItem >= 0 && FCurrItem < FTimeZones.size() ? &FTimeZones[FCurrItem] : nullptr;
}

void TKrvTimeZoneComboBox::SelectZone(int index)
{
    // Any out-of-range index becomes -1, no zone.
    FCurrItem = index >= 0 && index < FTimeZones.size() ? index : -1;
    DisplayText();
}

// Turning this off keeps whatever zone is selected; turning it on selects the local zone.
void TKrvTimeZoneComboBox::SetUseLocal(bool value)
{
    FUseLocal = value;
    if (value)
        FCurrItem = FindLocalTimeZone(FTimeZones);
    DisplayText();
}

// A value equal to the current one changes nothing. An unknown name selects the local zone
// instead: SetKeyName with a name no record has leaves the local zone chosen.
void TKrvTimeZoneComboBox::SelectByName(const QString &value, const QString &current,
                                        int (*find)(const TKrvTimeZoneArray &, const QString &))
{
    if (value == current)
        return;
    const int found = find(FTimeZones, value);
    SelectZone(found >= 0 ? found : FindLocalTimeZone(FTimeZones));
}

QString TKrvTimeZoneComboBox::KeyName() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? z->KeyName : QString();
}

QString TKrvTimeZoneComboBox::DisplayName() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? z->DisplayName : QString();
}

QString TKrvTimeZoneComboBox::StandardName() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? z->StandardName : QString();
}

QString TKrvTimeZoneComboBox::DaylightName() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? z->DaylightName : QString();
}

void TKrvTimeZoneComboBox::SetKeyName(const QString &value)
{
    // The captureless lambda converts to the function pointer that SelectByName takes.
    SelectByName(value, KeyName(), [](const TKrvTimeZoneArray &zones, const QString &text) { return FindZoneByKeyName(zones, text); });
}

void TKrvTimeZoneComboBox::SetDisplayName(const QString &value)
{
    SelectByName(value, DisplayName(), &FindZoneByDisplayName);
}

void TKrvTimeZoneComboBox::SetStandardName(const QString &value)
{
    SelectByName(value, StandardName(), &FindZoneByStandardName);
}

void TKrvTimeZoneComboBox::SetDaylightName(const QString &value)
{
    SelectByName(value, DaylightName(), &FindZoneByDaylightName);
}

// The three bias getters return 0 when no zone is chosen.
std::int32_t TKrvTimeZoneComboBox::BIAS() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? z->Bias : 0;
}

std::int32_t TKrvTimeZoneComboBox::StandardBIAS() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? z->StandardBias : 0;
}

std::int32_t TKrvTimeZoneComboBox::DaylightBIAS() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? z->DaylightBias : 0;
}

bool TKrvTimeZoneComboBox::UseDaylightTime() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z && z->UseDaylightTime;
}

// The transition rule is written with the formatter's settings when one is linked, else with the
// regional ones.
QString TKrvTimeZoneComboBox::RuleText(const TSystemTime &rule) const
{
    return TransitionRuleToText(rule, Formatter() ? Formatter()->FormatSettingsRecord() : RegionalFormatSettings());
}

QString TKrvTimeZoneComboBox::StandardDate() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? RuleText(z->StandardDate) : QString();
}

QString TKrvTimeZoneComboBox::DaylightDate() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? RuleText(z->DaylightDate) : QString();
}

// A copy of the chosen record, or a default-constructed one when none is chosen.
TKrvTimeZoneInfo TKrvTimeZoneComboBox::TimeZoneInfo() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? *z : TKrvTimeZoneInfo();
}

TSystemTime TKrvTimeZoneComboBox::StandardSystemTime() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? z->StandardDate : TSystemTime();
}

TSystemTime TKrvTimeZoneComboBox::DaylightSystemTime() const
{
    const TKrvTimeZoneInfo *z = Current();
    return z ? z->DaylightDate : TSystemTime();
}

// ---------------------------------------------------------------------------------------------
// Duration units

QStringList DurationTypeItemTexts(const TKrvFormatter *formatter)
{
    // The entry order must match the enum's numbering, because DisplayText and TakeChoice use the
    // enum value as the entry index directly.
    QStringList texts;
    for (TKrvDurationType type : {dtWeeks, dtDays, dtHours, dtMinutes, dtSeconds, dtMilliseconds})
        texts << (formatter ? formatter->DurationTypeToStr(type) : DefaultDurationTypeText(type));
    return texts;
}

TKrvDurationTypeComboBox::TKrvDurationTypeComboBox(QWidget *parent)
    : TKrvBaseComboBox(parent)
{
    resize(100, height());
    setMaxVisibleItems(6);
    SetUpItems();
}

void TKrvDurationTypeComboBox::SetDurationType(TKrvDurationType value)
{
    // Values past dtMilliseconds have no entry and are ignored.
    if (value == FDurationType || value > dtMilliseconds)
        return;
    FDurationType = value;
    DisplayText();
}

void TKrvDurationTypeComboBox::FillItems()
{
    ReplaceItems(DurationTypeItemTexts(Formatter()));
    DisplayText();
}

void TKrvDurationTypeComboBox::DisplayText()
{
    if (ItemsLoaded() && currentIndex() != FDurationType)
        setCurrentIndex(FDurationType);
    TKrvBaseComboBox::DisplayText();
}

bool TKrvDurationTypeComboBox::TakeChoice(int index)
{
    // An index outside the units leaves the unit as it was, yet the method still reports a change.
    if (index >= 0 && index <= dtMilliseconds)
        FDurationType = static_cast<TKrvDurationType>(index);
    return true;
}

// ---------------------------------------------------------------------------------------------
// List objects

void TKrvBaseListObject::SetShowBox(bool value)
{
    // Turning the box on gives it 40 pixels only if it had no width; a width already set is kept.
    if (!value)
        FShowBoxWidth = 0;
    else if (FShowBoxWidth == 0)
        FShowBoxWidth = 40;
}

QStringList TKrvBaseListObject::Texts() const
{
    QStringList texts;
    for (const TKrvListItem &item : FItems)
        texts << item.Text;
    return texts;
}

int TKrvBaseListObject::IndexOfValue(TColor value) const
{
    // The first entry with the colour wins; -1 when none has it.
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].Value == value)
            return static_cast<int>(i);
    return -1;
}

void TKrvBaseListObject::DrawBoxOutLine(QPainter &painter, bool selected, const QRect &rect) const
{
    // Nothing is drawn without a border or without a box.
    if (!FShowBoxBorder || !ShowBox())
        return;
    painter.save();
    painter.setBrush(Qt::NoBrush);
    // On a selected row the highlight is behind the outline, so the window colour keeps it
    // visible.
    painter.setPen(ColorToQColor(selected ? clWindow : clWindowText));
    // The outline sits 1 pixel inside the box area: with rect.left() 0 and a box 40 wide it runs
    // from x 1 to 39.
    painter.drawRect(QRect(QPoint(rect.left() + 1, rect.top() + 1), QPoint(rect.left() + FShowBoxWidth - 1, rect.bottom() - 1)));
    painter.restore();
}

namespace {
TKrvNamedColor Rgb(TKrvResColour message, int r, int g, int b)
{
    // Pairs a colour message with a colour built from red, green and blue.
    return {message, RGBColor(r, g, b)};
}

// The HTML and CSS named colours in the order of their messages.
const char *const kHTMLNames[] = {
    "aliceblue", "antiquewhite", "aqua", "aquamarine", "azure", "beige", "bisque", "black", "blanchedalmond",
    "blue", "blueviolet", "brown", "burlywood", "cadetblue", "chartreuse", "chocolate", "coral",
    "cornflowerblue", "cornsilk", "crimson", "cyan", "darkblue", "darkcyan", "darkgoldenrod", "darkgray",
    "darkgreen", "darkkhaki", "darkmagenta", "darkolivegreen", "darkorange", "darkorchid", "darkred",
    "darksalmon", "darkseagreen", "darkslateblue", "darkslategray", "darkturquoise", "darkviolet", "deeppink",
    "deepskyblue", "dimgray", "dodgerblue", "firebrick", "floralwhite", "forestgreen", "fuchsia", "gainsboro",
    "ghostwhite", "gold", "goldenrod", "gray", "green", "greenyellow", "honeydew", "hotpink", "indianred",
    "indigo", "ivory", "khaki", "lavender", "lavenderblush", "lawngreen", "lemonchiffon", "lightblue",
    "lightcoral", "lightcyan", "lightgoldenrodyellow", "lightgray", "lightgreen", "lightpink", "lightsalmon",
    "lightseagreen", "lightskyblue", "lightslategray", "lightsteelblue", "lightyellow", "lime", "limegreen",
    "linen", "magenta", "maroon", "mediumaquamarine", "mediumblue", "mediumorchid", "mediumpurple",
    "mediumseagreen", "mediumslateblue", "mediumspringgreen", "mediumturquoise", "mediumvioletred",
    "midnightblue", "mintcream", "mistyrose", "moccasin", "navajowhite", "navy", "oldlace", "olive", "olivedrab",
    "orange", "orangered", "orchid", "palegoldenrod", "palegreen", "paleturquoise", "palevioletred",
    "papayawhip", "peachpuff", "peru", "pink", "plum", "powderblue", "purple", "red", "rosybrown", "royalblue",
    "saddlebrown", "salmon", "sandybrown", "seagreen", "seashell", "sienna", "silver", "skyblue", "slateblue",
    "slategray", "snow", "springgreen", "steelblue", "tan", "teal", "thistle", "tomato", "turquoise", "violet",
    "wheat", "white", "whitesmoke", "yellow", "yellowgreen"};
} // namespace

const std::vector<TKrvNamedColor> &StandardColors()
{
    // Built once on first call and shared by every list after.
    static const std::vector<TKrvNamedColor> colors = {
        Rgb(rcoBlack, 0, 0, 0),         Rgb(rcoMaroon, 128, 0, 0),        Rgb(rcoGreen, 0, 128, 0),
        Rgb(rcoOlive, 128, 128, 0),     Rgb(rcoNavyBlue, 0, 0, 128),      Rgb(rcoPurple, 128, 0, 128),
        Rgb(rcoTeal, 0, 128, 128),      Rgb(rcoGrey, 128, 128, 128),      Rgb(rcoSilver, 192, 192, 192),
        Rgb(rcoRed, 255, 0, 0),         Rgb(rcoLime, 0, 255, 0),          Rgb(rcoYellow, 255, 255, 0),
        Rgb(rcoBlue, 0, 0, 255),        Rgb(rcoFuchsia, 255, 0, 255),     Rgb(rcoAqua, 0, 255, 255),
        Rgb(rcoWhite, 255, 255, 255),   Rgb(rcoMoneyGreen, 192, 220, 192), Rgb(rcoSkyBlue, 166, 202, 240),
        Rgb(rcoCream, 255, 251, 240),   Rgb(rcoMediumGrey, 160, 160, 164),
    };
    return colors;
}

const std::vector<TKrvNamedColor> &HTMLColors()
{
    static const std::vector<TKrvNamedColor> colors = [] {
        std::vector<TKrvNamedColor> list;
        // Messages are numbered on from rcoAliceBlueHtml, so the name table must follow the
        // message order exactly.
        int message = rcoAliceBlueHtml;
        for (const char *name : kHTMLNames)
            list.push_back({static_cast<TKrvResColour>(message++), QColorToColor(QColor(QLatin1String(name)))});
        // Two entries keep the values the program has always shown.
        for (TKrvNamedColor &c : list) {
            if (c.Message == rcoMediumPurpleHtml)
                c.Value = RGBColor(147, 112, 216);
            else if (c.Message == rcoPaleVioletRedHtml)
                c.Value = RGBColor(216, 112, 147);
        }
        return list;
    }();
    return colors;
}

const std::vector<TKrvNamedColor> &AdditionalColors()
{
    static const std::vector<TKrvNamedColor> colors = {
        Rgb(rcoPink, 255, 128, 128),       Rgb(rcoRedClay, 128, 64, 64),     Rgb(rcoNightRed, 64, 0, 0),
        Rgb(rcoLemon, 255, 255, 128),      Rgb(rcoPeach, 255, 128, 64),      Rgb(rcoOrange, 255, 128, 0),
        Rgb(rcoBrown, 128, 64, 0),         Rgb(rcoMistGreen, 128, 255, 128), Rgb(rcoYellowGreen, 128, 255, 0),
        Rgb(rcoNightGreen, 0, 64, 0),      Rgb(rcoGold, 128, 128, 64),       Rgb(rcoTickGreen, 33, 161, 33),
        Rgb(rcoSeaGreen, 0, 255, 128),     Rgb(rcoGreenApple, 0, 255, 64),   Rgb(rcoBlueGreen, 0, 128, 64),
        Rgb(rcoForestGreen, 0, 64, 64),    Rgb(rcoPaleBlue, 240, 255, 255),  Rgb(rcoSkyBlue2, 128, 255, 255),
        Rgb(rcoDeepBlue, 0, 64, 128),      Rgb(rcoTealGrey, 64, 128, 128),   Rgb(rcoGreenBlue, 0, 128, 255),
        Rgb(rcoTealBlue, 0, 128, 192),     Rgb(rcoLavender, 128, 128, 255),  Rgb(rcoRoyalBlue, 0, 0, 160),
        Rgb(rcoNightBlue, 0, 0, 64),       Rgb(rcoBubbleGum, 255, 128, 192), Rgb(rcoPeriwinkle, 128, 128, 192),
        Rgb(rcoPlum, 128, 0, 64),          Rgb(rcoBlackCherry, 64, 0, 64),   Rgb(rcoPinkCarnation, 255, 128, 255),
        Rgb(rcoVioletRed, 255, 0, 128),    Rgb(rcoLightPurple, 128, 0, 255), Rgb(rcoDarkPurple, 64, 0, 128),
        Rgb(rcoSteel, 181, 189, 204),
    };
    return colors;
}

const std::vector<TKrvNamedColor> &SystemColors()
{
    // These entries hold system colour constants rather than fixed colours, including clDefault
    // and clNone.
    static const std::vector<TKrvNamedColor> colors = {
        {rcoDesktopBackground, clBackground},
        {rcoActiveCaption, clActiveCaption},
        {rcoInactiveCaption, clInactiveCaption},
        {rcoGradientActiveCaption, clGradientActiveCaption},
        {rcoGradientInactiveCaption, clGradientInactiveCaption},
        {rcoCaptionText, clCaptionText},
        {rcoInactiveCaptionText, clInactiveCaptionText},
        {rcoMenuBackground, clMenu},
        {rcoMenuText, clMenuText},
        {rcoMenuSelection, clMenuHighlight},
        {rcoMenuBarBackground, clMenuBar},
        {rcoWindowBackground, clWindow},
        {rcoWindowText, clWindowText},
        {rcoWindowFrame, clWindowFrame},
        {rcoActiveBorder, clActiveBorder},
        {rcoInactiveBorder, clInactiveBorder},
        {rcoApplicationWorkSpace, clAppWorkSpace},
        {rcoSelectionBackground, clHighlight},
        {rcoSelectionText, clHighlightText},
        {rcoButtonFace, clBtnFace},
        {rcoButtonShadow, clBtnShadow},
        {rcoButtonSelection, clBtnHighlight},
        {rcoButtonText, clBtnText},
        {rcoGreyText, clGrayText},
        {rco3DDarkShadow, cl3DDkShadow},
        {rco3DLight, cl3DLight},
        {rcoToolTipText, clInfoText},
        {rcoToolTipBackground, clInfoBk},
        {rcoScrollBar, clScrollBar},
        {rcoHotLight, clHotLight},
        {rcoDefault, clDefault},
        {rcoNoColour, clNone},
    };
    return colors;
}

TKrvColorListObject::TKrvColorListObject() = default;
TKrvColorListObject::~TKrvColorListObject() = default;

// Copies the settings only; the entries stay as they were until PopulateList runs again.
void TKrvColorListObject::Assign(const TKrvColorListValues &values)
{
    FShowSystemColors = values.ShowSystemColors;
    FShowAdditionalColors = values.ShowAdditionalColors;
    FShowHTMLColors = values.ShowHTMLColors;
    FShowCustomColor = values.ShowCustomColor;
    FTextOnColorBackground = values.TextOnColorBackground;
    SetShowBoxWidth(values.ShowBoxWidth);
    FShowBoxBorder = values.ShowBoxBorder;
}

// Rebuilds the entries in the order standard, HTML, additional, system, then the custom entry
// last, where ExecDialog and the box's TakeChoice look for it.
void TKrvColorListObject::PopulateList()
{
    FItems.clear();
    const auto append = [this](const std::vector<TKrvNamedColor> &colors) {
        for (const TKrvNamedColor &c : colors)
            FItems.push_back({ColorName(FLanguage, c.Message), c.Value});
    };
    append(StandardColors());
    if (FShowHTMLColors)
        append(HTMLColors());
    if (FShowAdditionalColors)
        append(AdditionalColors());
    if (FShowSystemColors)
        append(SystemColors());
    // The custom entry holds the chosen colour only when no earlier entry has that value;
    // otherwise it holds 0.
    if (FShowCustomColor)
        FItems.push_back({ColorName(FLanguage, rcoCustomColour), IndexOfValue(FSelectColor) < 0 ? FSelectColor : 0});
}

// Paints the swatch and moves rect.left() past the box, so the caller draws the text to its right.
void TKrvColorListObject::DrawBox(QPainter &painter, int index, bool selected, QRect &rect) const
{
    if (index < 0 || index >= static_cast<int>(FItems.size()))
        return;
    const QColor c = ColorToQColor(FItems[static_cast<std::size_t>(index)].Value);
    if (ShowBox()) {
        // The painter background is restored after the swatch unless text is drawn on the colour;
        // then it stays, and the caller's fill of the text area uses the colour.
        const QBrush background = painter.background();
        if (c.isValid())
            painter.setBackground(c);
        if (FTextOnColorBackground && c.isValid())
            painter.fillRect(rect, c);
        DrawBoxOutLine(painter, selected, rect);
        // With a border and a box 40 wide from x 0, the swatch runs from x 2 to 38, 2 pixels in
        // from top and bottom.
        const int inset = FShowBoxBorder ? 2 : 1;
        if (c.isValid()) // "Default" and "No Colour" have no colour to show
            painter.fillRect(QRect(QPoint(rect.left() + inset, rect.top() + inset),
                                   QPoint(rect.left() + FShowBoxWidth - 2, rect.bottom() - inset)),
                             c);
        if (!FTextOnColorBackground)
            painter.setBackground(background);
        rect.setLeft(rect.left() + FShowBoxWidth);
    }
    ApplyItemStyle(painter, index);
}

// With styled text the item's colour becomes the pen, so the name is written in its own colour.
void TKrvColorListObject::ApplyItemStyle(QPainter &painter, int index) const
{
    if (!FShowStyledText)
        return;
    const QColor c = ColorToQColor(FItems[static_cast<std::size_t>(index)].Value);
    if (c.isValid())
        painter.setPen(c);
}

// Created on first use, owned by this object and reused for every later dialog.
QColorDialog *TKrvColorListObject::ColorDialog()
{
    if (!FColorDialog) {
        FColorDialog = std::make_unique<QColorDialog>();
        FColorDialog->setOption(QColorDialog::ShowAlphaChannel, false);
    }
    return FColorDialog.get();
}

// Returns false without a custom entry or when the dialog is not accepted; then FSelectColor stays
// as it was.
bool TKrvColorListObject::ExecDialog()
{
    if (!FShowCustomColor)
        return false;
    QColorDialog *dialog = ColorDialog();
    const QColor start = ColorToQColor(FSelectColor);
    // A selected colour with no valid QColor starts the dialog at black.
    dialog->setCurrentColor(start.isValid() ? start : QColor(Qt::black));
    if (dialog->exec() != QDialog::Accepted)
        return false;
    FSelectColor = QColorToColor(dialog->selectedColor());
    // The last entry is the custom one, so it takes the new colour.
    if (!FItems.empty())
        FItems.back().Value = FSelectColor;
    return true;
}

// Loads the caller's custom colours into the dialog's shared custom slots (invalid ones as white),
// runs the dialog, and only after acceptance writes every slot back into the list, resizing it to
// the slot count.
bool TKrvColorListObject::ExecDialogEnh(QList<TColor> &customColors)
{
    const int slotCount = QColorDialog::customCount();
    for (int i = 0; i < slotCount && i < customColors.size(); ++i) {
        const QColor c = ColorToQColor(customColors[i]);
        QColorDialog::setCustomColor(i, c.isValid() ? c : QColor(Qt::white));
    }
    if (!ExecDialog())
        return false;
    customColors.resize(slotCount);
    for (int i = 0; i < slotCount; ++i)
        customColors[i] = QColorToColor(QColorDialog::customColor(i));
    return true;
}

// ---------------------------------------------------------------------------------------------
// Fonts

void TKrvFontList::Add(const TKrvFontItem &item)
{
    // Duplicate names (compared with case) are dropped; the first item added is kept.
    if (FontIndex(item.FontName) < 0)
        FItems.push_back(item);
}

int TKrvFontList::FontIndex(const QString &name) const
{
    for (std::size_t i = 0; i < FItems.size(); ++i)
        if (FItems[i].FontName == name)
            return static_cast<int>(i);
    return -1;
}

// Built once from the font families on first call.
TKrvFontList &ScreenFontList()
{
    static TKrvFontList list = [] {
        TKrvFontList fonts;
        for (const QString &family : QFontDatabase::families()) {
            TKrvFontItem item;
            item.FontName = family;
            // A family that is neither bitmap-scalable nor smoothly scalable keeps the item's
            // default font type.
            if (QFontDatabase::isBitmapScalable(family))
                item.FontType = ftRaster;
            else if (QFontDatabase::isSmoothlyScalable(family))
                item.FontType = ftTrueType;
            item.FontPitch = QFontDatabase::isFixedPitch(family) ? fpFixed : fpVariable;
            fonts.Add(item);
        }
        return fonts;
    }();
    return list;
}

TKrvFontList &PrinterFontList()
{
    // Starts empty; PopulateList merges whatever it holds with the screen fonts.
    static TKrvFontList list;
    return list;
}

TKrvFontListObject::TKrvFontListObject() = default;

// Copies the settings only; PopulateList must run for the entries to follow.
void TKrvFontListObject::Assign(const TKrvFontListValues &values)
{
    FDevices = values.Devices;
    FFontTypes = values.FontTypes;
    FFontPitches = values.FontPitches;
    FFontSample = values.FontSample;
    SetShowBoxWidth(values.ShowBoxWidth);
    FShowBoxBorder = values.ShowBoxBorder;
}

void TKrvFontListObject::PopulateList()
{
    PopulateList(ScreenFontList(), PrinterFontList());
}

// Keeps fonts whose pitch and type share a bit with the chosen masks, from each chosen device;
// printer fonts are added only when no screen font has the name, ignoring case.
void TKrvFontListObject::PopulateList(const TKrvFontList &screen, const TKrvFontList &printer)
{
    FItems.clear();
    QStringList names;
    const auto passes = [this](const TKrvFontItem &f) { return (f.FontPitch & FFontPitches) && (f.FontType & FFontTypes); };
    if (FDevices & fdScreen)
        for (const TKrvFontItem &f : screen.Items())
            if (passes(f))
                names << f.FontName;
    if (FDevices & fdPrinter)
        for (const TKrvFontItem &f : printer.Items())
            if (passes(f) && !names.contains(f.FontName, Qt::CaseInsensitive))
                names << f.FontName;
    // The merged names are sorted without regard to case; the entries carry no value, only the
    // name.
    std::stable_sort(names.begin(), names.end(), [](const QString &a, const QString &b) { return a.compare(b, Qt::CaseInsensitive) < 0; });
    for (const QString &name : names)
        FItems.push_back({name, 0});
}

// Draws the sample text in the entry's own face inside the box, then moves rect.left() past the
// box for the name.
void TKrvFontListObject::DrawBox(QPainter &painter, int index, bool selected, QRect &rect) const
{
    if (index < 0 || index >= static_cast<int>(FItems.size()))
        return;
    if (ShowBox()) {
        DrawBoxOutLine(painter, selected, rect);
        const int inset = FShowBoxBorder ? 2 : 1;
        const QRect sample(QPoint(rect.left() + inset, rect.top() + inset),
                           QPoint(rect.left() + FShowBoxWidth - (FShowBoxBorder ? 2 : 1), rect.bottom() - inset));
        painter.save();
        QFont face(FItems[static_cast<std::size_t>(index)].Text);
        // The face is sized to the sample height less 1: a 17-pixel row with a border gives a
        // 13-pixel sample and 12-pixel text; it is never below 1.
        face.setPixelSize(std::max(1, sample.height() - 1));
        painter.setFont(face);
        // The clip keeps a long sample from running over the name.
        painter.setClipRect(sample);
        painter.drawText(sample, Qt::AlignLeft | Qt::AlignVCenter, FFontSample);
        painter.restore();
        rect.setLeft(rect.left() + FShowBoxWidth);
    }
    ApplyItemStyle(painter, index);
}

// With styled text the name is written in the font it names.
void TKrvFontListObject::ApplyItemStyle(QPainter &painter, int index) const
{
    if (!FShowStyledText)
        return;
    QFont face = painter.font();
    face.setFamily(FItems[static_cast<std::size_t>(index)].Text);
    painter.setFont(face);
}

// ---------------------------------------------------------------------------------------------
// Owner-drawn boxes

namespace {
// Routes the painting of the open list's rows to the box's DrawItem.
class TKrvListObjectDelegate : public QStyledItemDelegate {
public:
    explicit TKrvListObjectDelegate(TKrvListObjectComboBox *box)
        : QStyledItemDelegate(box)
        , FBox(box)
    {
    }
    void paint(QPainter *painter, const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        FBox->DrawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
    }
    QSize sizeHint(const QStyleOptionViewItem &option, const QModelIndex &index) const override
    {
        // Rows keep the fixed item height whatever the font.
        return {QStyledItemDelegate::sizeHint(option, index).width(), kItemHeight};
    }

private:
    TKrvListObjectComboBox *FBox;
};
} // namespace

// list is a member of the derived box, not yet constructed here, so it is only bound; it is first
// used when the derived constructor calls SetUpItems.
TKrvListObjectComboBox::TKrvListObjectComboBox(TKrvBaseListObject &list, QWidget *parent)
    : TKrvBaseComboBox(parent)
    , FList(list)
{
    resize(150, height());
    setMaxVisibleItems(12);
    setItemDelegate(new TKrvListObjectDelegate(this));
}

// The index is set after the texts because ReplaceItems clears it.
void TKrvListObjectComboBox::CopyItems(int itemIndex)
{
    ReplaceItems(FList.Texts());
    setCurrentIndex(itemIndex);
}

// Sets the colours of a selected or normal row, lets the list object draw its box, then draws the
// text or hands the narrowed rect to OnDrawItem.
void TKrvListObjectComboBox::DrawItem(QPainter &painter, int index, QRect rect, bool selected) const
{
    painter.save();
    painter.setFont(font());
    if (selected) {
        painter.setPen(ColorToQColor(clHighlightText, palette()));
        painter.setBackground(ColorToQColor(clHighlight, palette()));
    } else {
        painter.setPen(ColorToQColor(clWindowText, palette()));
        // A read-only box paints normal rows in a fixed pale colour instead of the palette's base.
        painter.setBackground(ReadOnly() ? QColor(240, 255, 255) : palette().color(QPalette::Base));
    }
    if (FList.ShowBox()) {
        painter.fillRect(rect, painter.background());
        FList.DrawBox(painter, index, selected, rect);
    }
    if (OnDrawItem) {
        OnDrawItem(const_cast<TKrvListObjectComboBox *>(this), painter, index, rect, selected);
    } else {
        painter.fillRect(rect, painter.background());
        painter.drawText(rect.adjusted(2, 0, 0, 0), Qt::AlignLeft | Qt::AlignVCenter, itemText(index));
    }
    painter.restore();
}

void TKrvListObjectComboBox::paintEvent(QPaintEvent *)
{
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    // The style draws only the frame and button; the text and icon are left out because DrawItem
    // paints the current entry itself.
    option.currentText.clear();
    option.currentIcon = QIcon();
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    if (currentIndex() < 0)
        return;
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    // The current entry shows in selected colours while the box has focus.
    DrawItem(painter, currentIndex(), field, hasFocus());
}

TKrvFontComboBox::TKrvFontComboBox(QWidget *parent)
    : TKrvListObjectComboBox(FFontObject, parent)
{
    // The font list must be built before the font object is read, which SetUpItems does through
    // FillItems.
    SetUpItems();
}

TKrvFontComboBox::~TKrvFontComboBox() = default;

void TKrvFontComboBox::FillItems()
{
    FFontObject.PopulateList();
    // MatchFixedString compares without case, so the chosen font is found however it is spelt.
    CopyItems(findText(FFontObject.SelectFont(), Qt::MatchFixedString));
}

void TKrvFontComboBox::SetSelectFont(const QString &value)
{
    if (value == SelectFont())
        return;
    // An empty or unknown name selects nothing and stores an empty font name.
    const int index = value.isEmpty() ? -1 : findText(value, Qt::MatchFixedString);
    // The face as the list spells it, so that the name fits the font it stands for.
    FFontObject.SetSelectFont(index >= 0 ? itemText(index) : QString());
    setCurrentIndex(index);
    DisplayText();
}

bool TKrvFontComboBox::TakeChoice(int index)
{
    // No entry (-1) stores an empty font name.
    FFontObject.SetSelectFont(index >= 0 ? itemText(index) : QString());
    return true;
}

// Besides the colours, follows the font list section of the UI control when it is active,
// rebuilding the entries only when a setting or the language differs from what the font object
// holds.
void TKrvFontComboBox::UpdateColor()
{
    TKrvBaseComboBox::UpdateColor();
    const TKrvFontListSection *section = UICtrl() ? UICtrl()->FontListSettings() : nullptr;
    if (!section || !section->Active())
        return;
    // Rebuilding the list on every colour refresh (focus, hot tracking) would change nothing
    // unless the section or the language did.
    const TKrvFontListValues &v = section->Values();
    const bool same = FFontObject.Language() == UICtrl()->Language() && FFontObject.Devices() == v.Devices &&
                      FFontObject.FontTypes() == v.FontTypes && FFontObject.FontPitches() == v.FontPitches &&
                      FFontObject.FontSample() == v.FontSample && FFontObject.ShowBoxWidth() == v.ShowBoxWidth &&
                      FFontObject.ShowBoxBorder() == v.ShowBoxBorder;
    if (same)
        return;
    FFontObject.SetLanguage(UICtrl()->Language());
    FFontObject.Assign(v);
    if (ItemsLoaded())
        FillItems();
    update();
}

TKrvColorComboBox::TKrvColorComboBox(QWidget *parent)
    : TKrvListObjectComboBox(FColorObject, parent)
{
    // Builds the colour entries in the derived constructor, where FillItems reaches this class's
    // version.
    SetUpItems();
}

TKrvColorComboBox::~TKrvColorComboBox() = default;

void TKrvColorComboBox::FillItems()
{
    FColorObject.PopulateList();
    // The entry holding the chosen colour is selected, the custom one when only it has it.
    CopyItems(FColorObject.IndexOfValue(FColorObject.SelectColor()));
}

void TKrvColorComboBox::SetSelectColor(TColor value)
{
    if (value == SelectColor())
        return;
    FColorObject.SetSelectColor(value);
    // The flag is held across the rebuild so neither TakeChoice nor ExecuteDialog opens the dialog
    // meanwhile.
    FHideDialog = true;
    // Rebuilding puts the colour into the custom entry when no other entry has it.
    if (ItemsLoaded())
        FillItems();
    FHideDialog = false;
    DisplayText();
}

QString TKrvColorComboBox::SelectColorText() const
{
    // The text of the selected entry, or empty when none is selected.
    return currentIndex() >= 0 ? itemText(currentIndex()) : QString();
}

void TKrvColorComboBox::SetSelectColorText(const QString &value)
{
    if (value == SelectColorText())
        return;
    // Matched without case; an unknown text clears the selection but keeps the colour.
    const int index = findText(value, Qt::MatchFixedString);
    if (index >= 0)
        FColorObject.SetSelectColor(FColorObject.Items()[static_cast<std::size_t>(index)].Value);
    setCurrentIndex(index);
    DisplayText();
}

// With an active colour list section, the dialog starts from the section's custom colours and
// writes them back on acceptance.
bool TKrvColorComboBox::RunDialog()
{
    TKrvColorListSection *section = UICtrl() ? UICtrl()->ColorListSettings() : nullptr;
    if (section && section->Active())
        return FColorObject.ExecDialogEnh(section->CustomColors());
    return FColorObject.ExecDialog();
}

// A pick outside the entries changes nothing and still counts. Only the last entry, when it is the
// custom one, opens the dialog; any other pick takes that entry's colour.
bool TKrvColorComboBox::TakeChoice(int index)
{
    if (index < 0 || index >= static_cast<int>(FColorObject.Items().size()))
        return true;
    const bool custom = FColorObject.HasCustomEntry() && index == count() - 1;
    if (!custom) {
        FColorObject.SetSelectColor(FColorObject.Items()[static_cast<std::size_t>(index)].Value);
        return true;
    }
    // While SetSelectColor rebuilds, choosing the custom entry opens no dialog.
    if (FHideDialog)
        return true;
    if (RunDialog()) {
        update();
        return true;
    }
    // Cancelled: the colour stays, and so must the entry that shows it.
    setCurrentIndex(FColorObject.IndexOfValue(FColorObject.SelectColor()));
    return false;
}

// Opens the dialog from code: nothing happens while read-only or rebuilding. On acceptance the
// custom entry is selected and OnChange fires only if the colour differs; on cancel the colour
// before the call is put back.
void TKrvColorComboBox::ExecuteDialog()
{
    if (ReadOnly() || FHideDialog)
        return;
    const TColor before = SelectColor();
    if (RunDialog()) {
        setCurrentIndex(count() - 1);
        update();
        if (SelectColor() != before)
            Fire(OnChange);
    } else {
        FColorObject.SetSelectColor(before);
    }
}

// Besides the colours, follows the colour list section when it is active, rebuilding the entries
// only when a setting or the language differs from what the colour object holds.
void TKrvColorComboBox::UpdateColor()
{
    TKrvBaseComboBox::UpdateColor();
    const TKrvColorListSection *section = UICtrl() ? UICtrl()->ColorListSettings() : nullptr;
    if (!section || !section->Active())
        return;
    const TKrvColorListValues &v = section->Values();
    const bool same = FColorObject.Language() == UICtrl()->Language() && FColorObject.ShowSystemColors() == v.ShowSystemColors &&
                      FColorObject.ShowAdditionalColors() == v.ShowAdditionalColors &&
                      FColorObject.ShowHTMLColors() == v.ShowHTMLColors && FColorObject.ShowCustomColor() == v.ShowCustomColor &&
                      FColorObject.TextOnColorBackground() == v.TextOnColorBackground &&
                      FColorObject.ShowBoxWidth() == v.ShowBoxWidth && FColorObject.ShowBoxBorder() == v.ShowBoxBorder;
    if (same)
        return;
    FColorObject.SetLanguage(UICtrl()->Language());
    FColorObject.Assign(v);
    if (ItemsLoaded())
        FillItems();
    update();
}

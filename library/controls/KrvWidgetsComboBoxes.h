#pragma once
// The library's drop-down choosers. TKrvBaseComboBox follows the UI control's state colours and
// keyboard conventions, has a read-only state and can widen its open list to fit; on it stand the
// plain box and five specialised boxes (month, time zone, duration unit, font, colour), and the
// labelled variants (TKrvLabeled, with the caption label of the edits) of all but the month box.
//
// What the boxes list and how a value maps to an entry is decided by plain functions and list
// objects that need no display (MonthItemTexts, MonthFromName, DurationTypeItemTexts,
// TKrvColorListObject::PopulateList, TKrvFontListObject::PopulateList); the widgets only show it.
//
//   TKrvMonthComboBox month(page);
//   month.SetDisplayFormat(monShort);
//   month.SetMonthShort(QStringLiteral("ma"));   // March: the first month whose name starts so
//
//   TKrvColorComboBox colour(prefs);
//   colour.SetSelectColor(RGBColor(1, 2, 3));    // in no entry: shown as the custom entry

#include "KrvCalendarTimeZones.h"
#include "KrvFormatSettingsRecord.h"
#include "KrvGlobals.h"
#include "KrvResourcesColors.h"
#include "KrvWidgetsEdits.h"
#include "KrvWidgetsUICtrls.h"

#include <QColorDialog>
#include <QComboBox>
#include <QList>
#include <QRect>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QPainter;
class TKrvFormatter;

// ---------------------------------------------------------------------------------------------
// Base box

class TKrvBaseComboBox : public QComboBox, public IKrvComponent {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvBaseComboBox(QWidget *parent = nullptr);
    ~TKrvBaseComboBox() override;

    TKrvFormatter *Formatter() const { return FFormatter; }
    void SetFormatter(TKrvFormatter *value);
    TKrvUICtrl *UICtrl() const { return FUICtrl; }
    void SetUICtrl(TKrvUICtrl *value);
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    // Setting an edge moves the control; it never resizes it.
    int Right() const { return x() + width(); }
    void SetRight(int value) { move(value - width(), y()); }
    int Bottom() const { return y() + height(); }
    void SetBottom(int value) { move(x(), value - height()); }
    QString Version() const { return KrvVersionText(); }

    bool ReadOnly() const { return FReadOnly; }
    void SetReadOnly(bool value);
    TColor Color() const { return FColor; }
    void SetColor(TColor value);
    // The background in the present state: the active colour section's, else Color.
    TColor ColorShowing() const;
    bool MouseOver() const { return FMouseOver; }

    QString AsString() const { return currentText(); }
    void SetAsString(const QString &value);
    int ItemIndex() const { return currentIndex(); }
    void SetItemIndex(int value) { setCurrentIndex(value < count() ? value : -1); }
    int DropDownCount() const { return maxVisibleItems(); }
    void SetDropDownCount(int value) { setMaxVisibleItems(value); }
    bool DropDownAutoWidth() const { return FDropDownAutoWidth; }
    void SetDropDownAutoWidth(bool value) { FDropDownAutoWidth = value; }
    int DropDownWidth() const { return FDropDownWidth; }
    void SetDropDownWidth(int value) { FDropDownWidth = value; }

    // Shows the current value as the control's text.
    virtual void DisplayText();
    // The widest item text in the control's font, plus 8 pixels.
    int MaxItemWidth() const;
    bool ScrollBarNeeded() const { return count() > DropDownCount(); }
    int ScrollBarWidth() const;
    // The width the open list takes: with DropDownAutoWidth the widest item (and the scroll bar
    // when needed), else DropDownWidth; never narrower than the control.
    int PopupWidth() const;
    // The items have been set up (FillItems ran once).
    bool ItemsLoaded() const { return FLoaded; }

    TNotifyEvent OnChange;
    TNotifyEvent OnReadOnlyChange;
    TNotifyEvent OnEnabledChange;

    void ComponentDestroyed(QObject *sender) override;
    void ComponentChanged(QObject *sender) override;
    QString ComponentVersion() const override { return Version(); }

    void showPopup() override;

protected:
    // Builds the item list; the specialised boxes' constructors call SetUpItems once they are ready.
    virtual void FillItems() {}
    // The user chose the entry at index; false when the choice came to nothing (OnChange stays
    // silent).
    virtual bool TakeChoice(int index)
    {
        (void)index;
        return true;
    }
    // A linked formatter changed or went: names may have changed, so the items are rebuilt.
    void FormatterChanged();
    // The state colour, as for edits; the font and colour boxes also follow their list sections.
    virtual void UpdateColor();
    // Per-character handling; true when the character is consumed.
    virtual bool FilterKey(QKeyEvent *event);
    void SetUpItems();
    // Replaces the items without the user's choice being reported.
    void ReplaceItems(const QStringList &texts);
    void Fire(const TNotifyEvent &event)
    {
        if (event)
            event(this);
    }
    TKrvControlState State() const { return {isEnabled(), FReadOnly, FFocused, FMouseOver}; }
    int EnterIndex() const { return FEnterIndex; }

    void keyPressEvent(QKeyEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;
    void changeEvent(QEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void Activated(int index);

    TKrvNotifierLink<TKrvFormatter, TKrvBaseComboBox> FFormatter{this};
    TKrvNotifierLink<TKrvUICtrl, TKrvBaseComboBox> FUICtrl{this};
    int FEnterIndex = -1;
    bool FMouseOver = false;
    bool FReadOnly = false;
    TColor FColor = clWindow;
    bool FStoreValue = true;
    int FOldItemIndex = -1;
    int FDropDownWidth = 0;
    bool FDropDownAutoWidth = false;
    bool FFocused = false;
    bool FLoaded = false;
};

// The plain box: the platform's items, text and style.
class TKrvComboBox : public TKrvBaseComboBox {
    Q_OBJECT
public:
    explicit TKrvComboBox(QWidget *parent = nullptr);

    QStringList Items() const;
    // Sorted case-insensitively while Sorted is on.
    void SetItems(const QStringList &value);
    QString Text() const { return currentText(); }
    void SetText(const QString &value) { SetAsString(value); }
    bool Sorted() const { return FSorted; }
    void SetSorted(bool value);

private:
    bool FSorted = false;
};

// ---------------------------------------------------------------------------------------------
// Months

// The 12 entries of a month box: numbers "1" to "12", or the settings' short or long names.
QStringList MonthItemTexts(TKrvMonthDisplay display, const TFormatSettings &settings);
// The first month whose short or long name, upper-cased by the locale's rules and cut to the length
// of text, equals text upper-cased: "MA" gives March. 0 for an empty text or no match.
int MonthFromName(const QString &text, bool longName, const TFormatSettings &settings);
// A text of decimal digits only that reads as 1..12 gives that month, anything else 0.
int MonthFromDigits(const QString &text);

class TKrvMonthComboBox : public TKrvBaseComboBox {
    Q_OBJECT
public:
    explicit TKrvMonthComboBox(QWidget *parent = nullptr);

    // 0 when no month is chosen; a value outside 0..12 is ignored.
    int Month() const;
    void SetMonth(int value);
    TKrvMonth MonthType() const { return static_cast<TKrvMonth>(Month()); }
    void SetMonthType(TKrvMonth value) { SetMonth(value); }
    // The names of the current month (empty for 0); writing selects the month by name.
    QString MonthShort() const;
    void SetMonthShort(const QString &value);
    QString MonthLong() const;
    void SetMonthLong(const QString &value);
    TKrvMonthDisplay DisplayFormat() const { return FMonthFormat; }
    void SetDisplayFormat(TKrvMonthDisplay value);

    void DisplayText() override;

protected:
    void FillItems() override;
    bool TakeChoice(int index) override;
    void focusOutEvent(QFocusEvent *event) override;

private:
    const TFormatSettings &Settings() const;

    int FMonth = 0;
    TKrvMonthDisplay FMonthFormat = monLong;
};

// ---------------------------------------------------------------------------------------------
// Time zones

class TKrvTimeZoneComboBox : public TKrvBaseComboBox {
    Q_OBJECT
public:
    // Reads the zone database (TZDIR or the system's) once. Zones whose files could not be read
    // are left out, so the list holds no blank entries.
    explicit TKrvTimeZoneComboBox(QWidget *parent = nullptr);

    bool UseLocal() const { return FUseLocal; }
    void SetUseLocal(bool value);
    // The fields of the current zone, empty when none. Writing a name that differs selects the
    // first zone of that name, or the computer's zone when no zone has it.
    QString KeyName() const;
    void SetKeyName(const QString &value);
    QString DisplayName() const;
    void SetDisplayName(const QString &value);
    QString StandardName() const;
    void SetStandardName(const QString &value);
    QString DaylightName() const;
    void SetDaylightName(const QString &value);
    std::int32_t BIAS() const;
    std::int32_t StandardBIAS() const;
    std::int32_t DaylightBIAS() const;
    bool UseDaylightTime() const;
    // The words of the zone's transition rules; empty when no zone is chosen.
    QString StandardDate() const;
    QString DaylightDate() const;
    // A copy of the current zone, a cleared record when none.
    TKrvTimeZoneInfo TimeZoneInfo() const;
    TSystemTime StandardSystemTime() const;
    TSystemTime DaylightSystemTime() const;

    const TKrvTimeZoneArray &TimeZones() const { return FTimeZones; }
    // Index into TimeZones, −1 for none.
    int CurrentZone() const { return FCurrItem; }

    void DisplayText() override;

protected:
    void FillItems() override;
    bool TakeChoice(int index) override;

private:
    const TKrvTimeZoneInfo *Current() const;
    void SelectZone(int index);
    void SelectByName(const QString &value, const QString &current, int (*find)(const TKrvTimeZoneArray &, const QString &));
    QString RuleText(const TSystemTime &rule) const;

    TKrvTimeZoneArray FTimeZones;
    int FCurrItem = -1;
    bool FUseLocal = false;
};

// ---------------------------------------------------------------------------------------------
// Duration units

// The words of the six units in list order (weeks, days, hours, minutes, seconds, milliseconds):
// the formatter's when one is given, else the library's default words.
QStringList DurationTypeItemTexts(const TKrvFormatter *formatter);

class TKrvDurationTypeComboBox : public TKrvBaseComboBox {
    Q_OBJECT
public:
    explicit TKrvDurationTypeComboBox(QWidget *parent = nullptr);

    TKrvDurationType DurationType() const { return FDurationType; }
    void SetDurationType(TKrvDurationType value);

    void DisplayText() override;

protected:
    void FillItems() override;
    bool TakeChoice(int index) override;

private:
    TKrvDurationType FDurationType = dtDays;
};

// ---------------------------------------------------------------------------------------------
// List objects: the items of the font and colour boxes and the swatch each entry shows.

struct TKrvListItem {
    QString Text;
    TColor Value = 0; // the colour of a colour entry; unused for fonts
};
using TKrvListItems = std::vector<TKrvListItem>;

class TKrvBaseListObject {
public:
    TKrvBaseListObject() = default;
    virtual ~TKrvBaseListObject() = default;
    TKrvBaseListObject(const TKrvBaseListObject &) = delete;
    TKrvBaseListObject &operator=(const TKrvBaseListObject &) = delete;

    TKrvLanguage Language() const { return FLanguage; }
    void SetLanguage(TKrvLanguage value) { FLanguage = value; }
    int ShowBoxWidth() const { return FShowBoxWidth; }
    void SetShowBoxWidth(int value) { FShowBoxWidth = value < 0 ? 0 : value; }
    bool ShowBoxBorder() const { return FShowBoxBorder; }
    void SetShowBoxBorder(bool value) { FShowBoxBorder = value; }
    bool ShowStyledText() const { return FShowStyledText; }
    void SetShowStyledText(bool value) { FShowStyledText = value; }
    // A swatch is shown while its width is above 0; switching it on restores the width 40.
    bool ShowBox() const { return FShowBoxWidth > 0; }
    void SetShowBox(bool value);

    const TKrvListItems &Items() const { return FItems; }
    QStringList Texts() const;
    // The first entry with this value, −1 when none.
    int IndexOfValue(TColor value) const;

    virtual void PopulateList() = 0;
    // Draws the swatch of entry index at the left of rect and moves rect's left edge past it.
    virtual void DrawBox(QPainter &painter, int index, bool selected, QRect &rect) const = 0;
    // The swatch frame.
    void DrawBoxOutLine(QPainter &painter, bool selected, const QRect &rect) const;

protected:
    // With ShowStyledText, the text of entry index takes its colour or font.
    virtual void ApplyItemStyle(QPainter &painter, int index) const = 0;

    TKrvLanguage FLanguage = DefaultLanguage;
    int FShowBoxWidth = 40;
    bool FShowBoxBorder = true;
    bool FShowStyledText = false;
    TKrvListItems FItems;
};

class TKrvColorListObject : public TKrvBaseListObject {
public:
    TKrvColorListObject();
    ~TKrvColorListObject() override;

    TColor SelectColor() const { return FSelectColor; }
    void SetSelectColor(TColor value) { FSelectColor = value; }
    bool ShowAdditionalColors() const { return FShowAdditionalColors; }
    void SetShowAdditionalColors(bool value) { FShowAdditionalColors = value; }
    bool ShowSystemColors() const { return FShowSystemColors; }
    void SetShowSystemColors(bool value) { FShowSystemColors = value; }
    bool ShowHTMLColors() const { return FShowHTMLColors; }
    void SetShowHTMLColors(bool value) { FShowHTMLColors = value; }
    bool ShowCustomColor() const { return FShowCustomColor; }
    void SetShowCustomColor(bool value) { FShowCustomColor = value; }
    bool TextOnColorBackground() const { return FTextOnColorBackground; }
    void SetTextOnColorBackground(bool value) { FTextOnColorBackground = value; }
    // Takes the settings of a colour-list section.
    void Assign(const TKrvColorListValues &values);

    // Standard colours, then the HTML, additional and system colours that are switched on, then
    // the custom entry holding SelectColor when no earlier entry has it (else 0).
    void PopulateList() override;
    void DrawBox(QPainter &painter, int index, bool selected, QRect &rect) const override;

    // The colour dialog on SelectColor. Confirmed: SelectColor and the custom entry take the
    // dialog's colour, true. Cancelled, or no custom entry: false, nothing changes.
    bool ExecDialog();
    // The same, with the dialog's custom-colour slots taken from and, on confirmation, given back
    // to customColors.
    bool ExecDialogEnh(QList<TColor> &customColors);
    // The custom entry is the last one while ShowCustomColor is on.
    bool HasCustomEntry() const { return FShowCustomColor && !FItems.empty(); }
    // The dialog (created on first use), for callers that need to watch it.
    QColorDialog *ColorDialog();

protected:
    void ApplyItemStyle(QPainter &painter, int index) const override;

private:
    TColor FSelectColor = clNone;
    bool FShowAdditionalColors = true;
    bool FShowSystemColors = true;
    bool FShowHTMLColors = false;
    bool FShowCustomColor = true;
    bool FTextOnColorBackground = false;
    std::unique_ptr<QColorDialog> FColorDialog;
};

// One colour of the fixed tables: its message in the colour-name table and its value.
struct TKrvNamedColor {
    TKrvResColour Message;
    TColor Value;
};
// The fixed tables in list order.
const std::vector<TKrvNamedColor> &StandardColors();
const std::vector<TKrvNamedColor> &HTMLColors();
const std::vector<TKrvNamedColor> &AdditionalColors();
const std::vector<TKrvNamedColor> &SystemColors();

// ---------------------------------------------------------------------------------------------
// Fonts

enum TKrvFontFamily : std::uint8_t { ffUnknown, ffRoman, ffSwiss, ffModern, ffScript, ffDecorative };

// One face of a device's font list. The type and pitch are single bits of TKrvFontType and
// TKrvFontPitch, so that they can be tested against the list sections' sets.
struct TKrvFontItem {
    QString FontName;
    TKrvFontType FontType = ftOther;
    TKrvFontPitch FontPitch = fpDefault;
    TKrvFontFamily FontFamily = ffUnknown;
};

class TKrvFontList {
public:
    const std::vector<TKrvFontItem> &Items() const { return FItems; }
    // Adds the face unless one of that exact name is listed already.
    void Add(const TKrvFontItem &item);
    void Clear() { FItems.clear(); }
    // The first face whose name equals name exactly, −1 when none.
    int FontIndex(const QString &name) const;

private:
    std::vector<TKrvFontItem> FItems;
};

// The program's two font lists, read on first use. The screen's faces come from QFontDatabase;
// there is no separate printer font list on this platform, so the printer's starts empty.
TKrvFontList &ScreenFontList();
TKrvFontList &PrinterFontList();

class TKrvFontListObject : public TKrvBaseListObject {
public:
    TKrvFontListObject();

    std::uint8_t Devices() const { return FDevices; }
    void SetDevices(std::uint8_t value) { FDevices = value; }
    std::uint8_t FontTypes() const { return FFontTypes; }
    void SetFontTypes(std::uint8_t value) { FFontTypes = value; }
    std::uint8_t FontPitches() const { return FFontPitches; }
    void SetFontPitches(std::uint8_t value) { FFontPitches = value; }
    QString FontSample() const { return FFontSample; }
    void SetFontSample(const QString &value) { FFontSample = value; }
    QString SelectFont() const { return FSelectFont; }
    void SetSelectFont(const QString &value) { FSelectFont = value; }
    void Assign(const TKrvFontListValues &values);

    // The faces of the chosen devices that pass the type and pitch filters, each name once
    // (case-insensitive), sorted case-insensitively.
    void PopulateList() override;
    void PopulateList(const TKrvFontList &screen, const TKrvFontList &printer);
    void DrawBox(QPainter &painter, int index, bool selected, QRect &rect) const override;

protected:
    void ApplyItemStyle(QPainter &painter, int index) const override;

private:
    std::uint8_t FDevices = fdScreen | fdPrinter;
    std::uint8_t FFontTypes = ftDevice | ftRaster | ftTrueType | ftOther;
    std::uint8_t FFontPitches = fpFixed | fpVariable | fpDefault;
    QString FFontSample = QStringLiteral("AaBb");
    QString FSelectFont;
};

// ---------------------------------------------------------------------------------------------
// Owner-drawn boxes

// The entries of the font and colour boxes are drawn by their list object: the swatch, then the
// text beside it, in the open list and in the closed box alike.
class TKrvListObjectComboBox : public TKrvBaseComboBox {
    Q_OBJECT
public:
    using TDrawItemEvent = std::function<void(QObject *sender, QPainter &painter, int index, const QRect &rect, bool selected)>;

    explicit TKrvListObjectComboBox(TKrvBaseListObject &list, QWidget *parent = nullptr);

    // Draws entry index into rect as the box shows it.
    void DrawItem(QPainter &painter, int index, QRect rect, bool selected) const;

    // Draws the text part of an entry instead of the box.
    TDrawItemEvent OnDrawItem;

protected:
    void paintEvent(QPaintEvent *event) override;
    // Rebuilds the items from the list object.
    void CopyItems(int itemIndex);

private:
    TKrvBaseListObject &FList;
};

class TKrvFontComboBox : public TKrvListObjectComboBox {
    Q_OBJECT
public:
    explicit TKrvFontComboBox(QWidget *parent = nullptr);
    ~TKrvFontComboBox() override;

    // The chosen face; empty when the name written is not listed.
    QString SelectFont() const { return FFontObject.SelectFont(); }
    void SetSelectFont(const QString &value);
    TKrvFontListObject &FontObject() { return FFontObject; }

protected:
    void FillItems() override;
    bool TakeChoice(int index) override;
    void UpdateColor() override;

private:
    TKrvFontListObject FFontObject;
};

class TKrvColorComboBox : public TKrvListObjectComboBox {
    Q_OBJECT
public:
    explicit TKrvColorComboBox(QWidget *parent = nullptr);
    ~TKrvColorComboBox() override;

    // The chosen colour; a colour in no entry shows as the custom entry.
    TColor SelectColor() const { return FColorObject.SelectColor(); }
    void SetSelectColor(TColor value);
    // The chosen entry's text; writing selects the first entry of that text (case-insensitive) or
    // clears the choice.
    QString SelectColorText() const;
    void SetSelectColorText(const QString &value);
    // The colour dialog for a separate colour-picking button: the custom entry takes the colour
    // confirmed; OnChange fires when the colour changed.
    void ExecuteDialog();
    TKrvColorListObject &ColorObject() { return FColorObject; }

protected:
    void FillItems() override;
    bool TakeChoice(int index) override;
    void UpdateColor() override;

private:
    bool RunDialog();

    TKrvColorListObject FColorObject;
    bool FHideDialog = false;
};

// ---------------------------------------------------------------------------------------------
// Labelled boxes

class TKrvLabeledComboBox : public TKrvLabeled<TKrvComboBox> {
public:
    using TKrvLabeled::TKrvLabeled;
};

class TKrvLabeledTimeZoneComboBox : public TKrvLabeled<TKrvTimeZoneComboBox> {
public:
    using TKrvLabeled::TKrvLabeled;
};

class TKrvLabeledDurationTypeComboBox : public TKrvLabeled<TKrvDurationTypeComboBox> {
public:
    using TKrvLabeled::TKrvLabeled;
};

class TKrvLabeledFontComboBox : public TKrvLabeled<TKrvFontComboBox> {
public:
    using TKrvLabeled::TKrvLabeled;
};

class TKrvLabeledColorComboBox : public TKrvLabeled<TKrvColorComboBox> {
public:
    using TKrvLabeled::TKrvLabeled;
};

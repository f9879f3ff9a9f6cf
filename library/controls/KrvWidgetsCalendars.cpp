/*
 * Builds the month grid a calendar panel shows, and implements the panel's layout, navigation,
 * keys, mouse, hints and painting. KrvMonthGrid turns the current date into a block of Weeks×7
 * consecutive days that starts before the first of the month, with one week number per row. The
 * panel rebuilds this grid through Relayout whenever the date, calendar, ISO mode or week count
 * changes, and it paints and hit-tests from the grid. Settings come from the UI control's calendar
 * section while that section is active, else from the panel's own fields. Every change of date
 * goes through SetRefDate, which clamps the date to MinRefDate..MaxRefDate and fires OnDateChange
 * only on a real change.
 */
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsGraphics.h"

#include "KrvCalendarConvert.h"
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesCalendar.h"
#include "KrvWidgetsCheckBoxes.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QToolTip>
#include <algorithm>

// ---------------------------------------------------------------------------------------------
// The month grid

bool TKrvMonthGrid::Find(TKrvRefDate rd, int &row, int &column) const
{
    // Cells hold consecutive days, so a cell's position follows from its offset to the first cell.
    // Row and column are 1-based: offset 9 gives row 2, column 3. Outside the grid, row and column
    // are left untouched.
    if (Cells.empty() || rd < Cells.front().RefDate || rd > Cells.back().RefDate)
        return false;
    const int index = rd - Cells.front().RefDate;
    row = index / 7 + 1;
    column = index % 7 + 1;
    return true;
}

TKrvMonthGrid KrvMonthGrid(TKrvRefDate current, TKrvCalendarType calendarType, bool isoMode, int weeks)
{
    TKrvMonthGrid g;
    g.CalendarType = calendarType;
    g.ISOMode = isoMode;
    // At least one week, so Cells is never empty after this.
    g.Weeks = std::max(weeks, 1);
    g.Current = RefDateToYMD(current, calendarType);
    const std::int32_t year = g.Current.FYear;
    const std::int32_t month = g.Current.FMonth;
    g.FirstOfMonth = DateToRefDate(year, month, 1, calendarType);
    g.DaysInMonth = DaysInMonth(year, month, calendarType);
    // The month before January is December of the previous year.
    g.DaysInPrevMonth = month == 1 ? DaysInMonth(year - 1, 12, calendarType) : DaysInMonth(year, month - 1, calendarType);
    g.FirstColumn = isoMode ? RefDateToISODOW(g.FirstOfMonth) : RefDateToDOW(g.FirstOfMonth);
    // A month opening in the first column still gets a row of the month before, so the first row
    // is never all this month's and "<<<" never hides one of its days.
    g.DayOffset = g.FirstColumn >= 2 ? 1 - g.FirstColumn : -7;
    // Example: a first of the month in column 4 gives DayOffset -3. The first cell is three days
    // earlier, and the first lands at index 3, which is column 4. A first in column 1 gives -7, a
    // whole row of the previous month.
    const TKrvRefDate firstCell = g.FirstOfMonth + g.DayOffset;
    g.Cells.reserve(static_cast<std::size_t>(g.Weeks) * 7);
    for (int i = 0; i < g.Weeks * 7; ++i) {
        TKrvCalendarCell cell;
        cell.RefDate = firstCell + i;
        cell.YMD = RefDateToYMD(cell.RefDate, calendarType);
        // Year and month are compared in the grid's calendar, so InMonth follows that calendar's
        // month boundaries.
        cell.InMonth = cell.YMD.FYear == year && cell.YMD.FMonth == month;
        g.Cells.push_back(cell);
    }
    g.WeekNumbers.reserve(static_cast<std::size_t>(g.Weeks));
    for (int row = 1; row <= g.Weeks; ++row) {
        const TKrvRefDate rowStart = firstCell + 7 * (row - 1);
        std::int32_t week = 0;
        if (isoMode) {
            std::int32_t isoYear = 0;
            // ISO mode uses the ISO week of the row's first day; the ISO year the call returns is
            // not kept.
            RefDateToISOWeek(rowStart, calendarType, isoYear, week);
        } else {
            // Outside ISO mode the first two rows take the week number of their last day, and
            // later rows that of their first day.
            week = WeekNumber(row <= 2 ? rowStart + 6 : rowStart, calendarType);
        }
        g.WeekNumbers.push_back(week);
    }
    return g;
}

// ---------------------------------------------------------------------------------------------
// Panels

namespace {
// About the years of the reference-date range, so that a typed year cannot wrap the day count.
constexpr std::int32_t kMaxPanelYear = 5800000;

// An invalid colour from value falls back to the default colour; the fallback itself is not
// checked.
QColor Paint(TColor value, TColor fallback, const QPalette &palette)
{
    const QColor c = ColorToQColor(value, palette);
    return c.isValid() ? c : ColorToQColor(fallback, palette);
}
} // namespace

TKrvBaseCalendarPanel::TKrvBaseCalendarPanel(QWidget *parent)
    : TKrvBasePanel(parent)
    , FWeekNoAbbrev(CalendarString(rcWNo))
{
    resize(244, 158);
    setFocusPolicy(Qt::StrongFocus);
    setMouseTracking(true);
    setAccessibleName(QStringLiteral("Calendar"));
    // Starts on today, clamped into the reference-date range.
    FRefDate = std::clamp(GregorianYMDToRefDate(TodayAsYMD()), MinRefDate, MaxRefDate);
    // Builds the grid right away, so painting and hit tests always have cells to read.
    Relayout();
}

TKrvBaseCalendarPanel::~TKrvBaseCalendarPanel() = default;

TKrvCalendarType TKrvBaseCalendarPanel::CalendarTypeUsed() const
{
    // The formatter's calendar applies even while its date settings are off; without a formatter
    // the panel is Gregorian.
    return Formatter() ? Formatter()->DateFormatter()->CalendarType() : krvGregorian;
}

TKrvCalendarValues TKrvBaseCalendarPanel::EffectiveSettings() const
{
    // An active UI control section supplies every value. Otherwise only ISOMode, HideWeekNos and
    // WeekEndDays come from the panel, and the colours keep their defaults.
    const TKrvCalendarSection *section = UICtrl() ? UICtrl()->CalendarSettings() : nullptr;
    if (section && section->Active())
        return section->Values();
    TKrvCalendarValues own;
    own.ISOMode = FISOMode;
    own.HideWeekNos = FHideWeekNos;
    own.WeekEndDays = FWeekEndDays;
    return own;
}

void TKrvBaseCalendarPanel::Relayout()
{
    // The grid always has FNoDisplayWeeks rows, the same count that CellRect, HitTest and
    // paintEvent use.
    FGrid = KrvMonthGrid(FRefDate, CalendarTypeUsed(), EffectiveSettings().ISOMode, FNoDisplayWeeks);
    update();
}

void TKrvBaseCalendarPanel::SetRefDate(TKrvRefDate value)
{
    // The date is clamped before the comparison, so a date that clamps to the current one fires no
    // OnDateChange.
    value = std::clamp(value, MinRefDate, MaxRefDate);
    if (value == FRefDate)
        return;
    FRefDate = value;
    Relayout();
    if (OnDateChange)
        OnDateChange(this);
}

void TKrvBaseCalendarPanel::FormatterChanged()
{
    // The calendar may have changed: the same day, laid out in the other calendar.
    Relayout();
}

void TKrvBaseCalendarPanel::UICtrlChanged()
{
    Relayout();
}

void TKrvBaseCalendarPanel::SetNoOfDisplayWeeks(int value)
{
    value = std::clamp(value, 1, 6);
    if (value == FNoDisplayWeeks)
        return;
    const int frame = FrameThickness();
    // The cell height is measured with the old week count, so the panel keeps its cell height and
    // grows or shrinks by whole rows. Example: height 158, frame 1 and 5 weeks give (158-2)/6 =
    // 26, and changing to 6 weeks resizes to 2 + 26*7 = 184.
    const int cellHeight = (height() - 2 * frame) / (FNoDisplayWeeks + 1);
    FNoDisplayWeeks = value;
    resize(width(), 2 * frame + cellHeight * (value + 1));
    Relayout();
}

void TKrvBaseCalendarPanel::SetFrameStyle(TKrvCalendarFrameStyle value)
{
    if (value == FFrameStyle)
        return;
    FFrameStyle = value;
    update();
}

void TKrvBaseCalendarPanel::SetFrameWidth(int value)
{
    value = std::max(value, 0);
    if (value == FFrameWidth)
        return;
    FFrameWidth = value;
    update();
}

void TKrvBaseCalendarPanel::SetWeekNoAbbrev(const QString &value)
{
    if (value == FWeekNoAbbrev)
        return;
    FWeekNoAbbrev = value;
    update();
}

void TKrvBaseCalendarPanel::SetISOMode(bool value)
{
    if (value == FISOMode)
        return;
    FISOMode = value;
    // The ISO mode moves the first column, so the grid is rebuilt. It has no effect while an
    // active UI section supplies the settings.
    Relayout();
}

void TKrvBaseCalendarPanel::SetHideWeekNos(bool value)
{
    if (value == FHideWeekNos)
        return;
    FHideWeekNos = value;
    // Week numbers and weekend days change only the painting, not the grid, so a repaint is
    // enough.
    update();
}

void TKrvBaseCalendarPanel::SetWeekEndDays(TKrvDaySet value)
{
    if (value == FWeekEndDays)
        return;
    FWeekEndDays = value;
    update();
}

// ---------------------------------------------------------------------------------------------
// Navigation

void TKrvBaseCalendarPanel::Today()
{
    // Today's date is clamped by SetRefDate.
    SetRefDate(GregorianYMDToRefDate(TodayAsYMD()));
}

void TKrvBaseCalendarPanel::MoveDays(int days)
{
    // The sum is done and clamped in 64 bits, so a large days count cannot overflow.
    SetRefDate(static_cast<TKrvRefDate>(std::clamp<std::int64_t>(std::int64_t(FRefDate) + days, MinRefDate, MaxRefDate)));
}

void TKrvBaseCalendarPanel::MoveMonths(int months)
{
    const TKrvRefDate target = AddMonthsToRefDate(FRefDate, months, CalendarTypeUsed());
    // At the ends of the range the count would wrap round: stay put instead.
    if ((months > 0) != (target > FRefDate))
        return;
    SetRefDate(target);
}

void TKrvBaseCalendarPanel::MoveToYMD(std::int32_t year, std::int32_t month, std::int32_t day)
{
    const TKrvCalendarType type = CalendarTypeUsed();
    // The year is limited first so that DaysInMonth and DateToRefDate get a year the day count can
    // hold. The day is then cut to the month's length, so 31 in a 30-day month becomes 30.
    year = std::clamp(year, -kMaxPanelYear, kMaxPanelYear);
    day = std::clamp(day, 1, DaysInMonth(year, month, type));
    SetRefDate(DateToRefDate(year, month, day, type));
}

void TKrvBaseCalendarPanel::YearStart()
{
    MoveToYMD(FGrid.Current.FYear, 1, 1);
}

void TKrvBaseCalendarPanel::YearEnd()
{
    // Day 31 is cut to the length of month 12 in the calendar in use.
    MoveToYMD(FGrid.Current.FYear, 12, 31);
}

void TKrvBaseCalendarPanel::MonthStart()
{
    MoveToYMD(FGrid.Current.FYear, FGrid.Current.FMonth, 1);
}

void TKrvBaseCalendarPanel::MonthEnd()
{
    MoveToYMD(FGrid.Current.FYear, FGrid.Current.FMonth, FGrid.DaysInMonth);
}

void TKrvBaseCalendarPanel::SetCurrentMonth(std::int32_t value)
{
    // Months outside 1..12 are ignored. The day is kept, and shortened if the new month is
    // shorter.
    if (value < 1 || value > 12)
        return;
    MoveToYMD(FGrid.Current.FYear, value, FGrid.Current.FDay);
}

void TKrvBaseCalendarPanel::SetCurrentYear(std::int32_t value)
{
    // The year is clamped to ±kMaxPanelYear by MoveToYMD.
    MoveToYMD(value, FGrid.Current.FMonth, FGrid.Current.FDay);
}

void TKrvBaseCalendarPanel::keyPressEvent(QKeyEvent *event)
{
    // The keypad flag is masked out, so keypad arrows and paging keys act like the main ones.
    const Qt::KeyboardModifiers mods = event->modifiers() & ~Qt::KeypadModifier;
    const bool plain = mods == Qt::NoModifier;
    const bool ctrl = mods == Qt::ControlModifier;
    switch (event->key()) {
    case Qt::Key_Left:
        if (plain)
            PrevDay();
        break;
    case Qt::Key_Right:
        if (plain)
            NextDay();
        break;
    case Qt::Key_Up:
        if (plain)
            PrevWeek();
        break;
    case Qt::Key_Down:
        if (plain)
            NextWeek();
        break;
    case Qt::Key_PageUp:
        if (plain)
            PrevMonth();
        else if (ctrl)
            PrevYear();
        break;
    case Qt::Key_PageDown:
        if (plain)
            NextMonth();
        else if (ctrl)
            NextYear();
        break;
    case Qt::Key_Home:
        if (plain)
            MonthStart();
        else if (ctrl)
            YearStart();
        break;
    case Qt::Key_End:
        if (plain)
            MonthEnd();
        else if (ctrl)
            YearEnd();
        break;
    default:
        TKrvBasePanel::keyPressEvent(event);
        return;
    }
    // A navigation key with any other modifiers, such as Shift+Left, does nothing and is ignored
    // so that it passes on to the parent.
    if (plain || ctrl)
        event->accept();
    else
        event->ignore();
}

// ---------------------------------------------------------------------------------------------
// Geometry, hints and the mouse

int TKrvBaseCalendarPanel::FrameThickness() const
{
    // A normal frame is always 1 pixel, a simple frame is FFrameWidth, and no frame is 0.
    switch (FFrameStyle) {
    case cfsNormal:
        return 1;
    case cfsSimple:
        return FFrameWidth;
    case cfsNone:
        break;
    }
    return 0;
}

int TKrvBaseCalendarPanel::Columns() const
{
    // The eighth column is column 0, the week numbers.
    return EffectiveSettings().HideWeekNos ? 7 : 8;
}

QRect TKrvBaseCalendarPanel::CellRect(int row, int column) const
{
    const int frame = FrameThickness();
    const QRect inner = rect().adjusted(frame, frame, -frame, -frame);
    const int columns = Columns();
    const int rows = FNoDisplayWeeks + 1;
    // Cells are at least 1 pixel. The pixels left over from the division become margins on both
    // sides: an inner width of 242 over 8 columns gives cells of 30 and a margin of 1.
    const int cellWidth = std::max(inner.width() / columns, 1);
    const int cellHeight = std::max(inner.height() / rows, 1);
    const int marginX = (inner.width() - cellWidth * columns) / 2;
    const int marginY = (inner.height() - cellHeight * rows) / 2;
    // Without week numbers, column 1 is drawn at index 0, so callers pass day columns 1..7 in both
    // layouts.
    const int index = columns == 8 ? column : column - 1;
    return QRect(inner.left() + marginX + index * cellWidth, inner.top() + marginY + row * cellHeight, cellWidth, cellHeight);
}

TKrvBaseCalendarPanel::Hit TKrvBaseCalendarPanel::HitTest(const QPoint &pos) const
{
    const int firstColumn = Columns() == 8 ? 0 : 1;
    for (int row = 0; row <= FNoDisplayWeeks; ++row) {
        for (int column = firstColumn; column <= 7; ++column) {
            if (!CellRect(row, column).contains(pos))
                continue;
            // The checks run in order: the week-number column first, then the header row, then the
            // two arrow cells, and any other cell is a day.
            if (column == 0)
                return {HitKind::WeekNumber, 0};
            if (row == 0)
                return {HitKind::Header, 0};
            if (row == 1 && column == 1)
                return {HitKind::PrevMonth, 0};
            if (row == FNoDisplayWeeks && column == 7)
                return {HitKind::NextMonth, 0};
            // A day cell may belong to the previous or next month.
            return {HitKind::Day, FGrid.Cell(row, column).RefDate};
        }
    }
    // No cell under pos, for example in the frame or the margins.
    return {};
}

QString TKrvBaseCalendarPanel::DateText(TKrvRefDate rd) const
{
    const TKrvCalendarType type = CalendarTypeUsed();
    // The formatter's text is used only while its date settings are active.
    if (Formatter() && Formatter()->DateSettings()->Active())
        return Formatter()->DateFormatter()->YMDToEraStr(RefDateToYMD(rd, type), type);
    return RefDateToEraText(rd, type, kdDoNotUseCommon, kdoSystem, kdLongDOW, kdLongMonth, klMonthNames, kaSpaceBCOnly, false);
}

QString TKrvBaseCalendarPanel::HintAt(const QPoint &pos) const
{
    const Hit hit = HitTest(pos);
    switch (hit.Kind) {
    case HitKind::PrevMonth:
        return CalendarString(rcPreviousMonth);
    case HitKind::NextMonth:
        return CalendarString(rcNextMonth);
    case HitKind::Day:
        return DateText(hit.RefDate);
    case HitKind::WeekNumber:
        return CalendarString(rcWeekNumber);
    case HitKind::Header:
        // A fixed English text, not a CalendarString like the other hints.
        return QStringLiteral("Day of Week Name");
    case HitKind::None:
        break;
    }
    return QString();
}

void TKrvBaseCalendarPanel::mouseMoveEvent(QMouseEvent *event)
{
    const QString hint = HintAt(event->position().toPoint());
    // The tooltip is set only when its text changes.
    if (hint != FLastHint) {
        FLastHint = hint;
        setToolTip(hint);
    }
    TKrvBasePanel::mouseMoveEvent(event);
}

void TKrvBaseCalendarPanel::mousePressEvent(QMouseEvent *event)
{
    // Any button takes focus, but only the left button acts.
    setFocus(Qt::MouseFocusReason);
    if (event->button() != Qt::LeftButton)
        return;
    // The cell under the pointer itself, not its hint read back as text: a date text can be
    // ambiguous (two-digit years, common names) where the cell is not.
    const Hit hit = HitTest(event->position().toPoint());
    switch (hit.Kind) {
    case HitKind::PrevMonth:
        PrevMonth();
        break;
    case HitKind::NextMonth:
        NextMonth();
        break;
    case HitKind::Day:
        // Clicking a day of a neighbouring month moves to it, and the grid is then rebuilt around
        // that month.
        SetRefDate(hit.RefDate);
        break;
    default:
        break;
    }
}

void TKrvBaseCalendarPanel::focusInEvent(QFocusEvent *event)
{
    TKrvBasePanel::focusInEvent(event);
    // Repaints because the line colour depends on hasFocus().
    update();
}

void TKrvBaseCalendarPanel::focusOutEvent(QFocusEvent *event)
{
    TKrvBasePanel::focusOutEvent(event);
    update();
}

// ---------------------------------------------------------------------------------------------
// Painting

QFont TKrvBaseCalendarPanel::DisplayFont() const
{
    const TKrvCalendarSection *section = UICtrl() ? UICtrl()->CalendarSettings() : nullptr;
    return section && section->Active() ? section->DisplayFont() : font();
}

QStringList TKrvBaseCalendarPanel::ShortDayNames() const
{
    // The day names come from the formatter's record while its format settings are active, else
    // from the regional record. Entries 1..7 are read and entry 0 is skipped.
    const bool own = Formatter() && Formatter()->FormatSettings()->Active();
    const TFormatSettings &s = own ? Formatter()->FormatSettingsRecord() : RegionalFormatSettings();
    QStringList names;
    for (int i = 1; i <= 7; ++i)
        names.append(s.ShortDayNames[static_cast<std::size_t>(i)]);
    return names;
}

void TKrvBaseCalendarPanel::paintEvent(QPaintEvent *)
{
    const TKrvCalendarValues v = EffectiveSettings();
    // The default values, used wherever a configured colour is invalid.
    const TKrvCalendarValues d;
    const QPalette &pal = palette();
    QPainter p(this);
    p.setFont(DisplayFont());
    p.fillRect(rect(), Paint(v.BackgroundColor, d.BackgroundColor, pal));

    const QColor font = Paint(v.FontColor, d.FontColor, pal);
    const QColor otherFont = Paint(v.OtherMonthFontColor, d.OtherMonthFontColor, pal);
    const QColor weekEnd = Paint(v.WeekEndColor, d.WeekEndColor, pal);
    const QColor day = Paint(v.DayColor, d.DayColor, pal);
    const QColor line = hasFocus() ? Paint(v.HighlightLineColor, d.HighlightLineColor, pal) : Paint(v.LineColor, d.LineColor, pal);
    const bool weekNos = !v.HideWeekNos;

    if (weekNos) {
        const QColor weekNo = Paint(v.WeekNoColor, d.WeekNoColor, pal);
        for (int row = 0; row <= FNoDisplayWeeks; ++row) {
            const QRect r = CellRect(row, 0);
            p.fillRect(r, weekNo);
            p.setPen(ReadableOn(font, weekNo));
            // Row 0 shows the abbreviation. Rows 1 and below show their week number, and
            // WeekNumbers is 0-based, hence row - 1.
            p.drawText(r, Qt::AlignCenter, row == 0 ? FWeekNoAbbrev : QString::number(FGrid.WeekNumbers[static_cast<std::size_t>(row - 1)]));
        }
    }

    // Column k shows weekday dow (1 = Sunday … 7 = Saturday).
    const QStringList names = ShortDayNames();
    for (int column = 1; column <= 7; ++column) {
        // In ISO mode column 1 is Monday: column 1 gives dow 2, and column 7 gives 7 % 7 + 1 = 1,
        // Sunday.
        const int dow = v.ISOMode ? column % 7 + 1 : column;
        const QColor back = (v.WeekEndDays & DayBit(dow)) ? weekEnd : day;
        const QRect header = CellRect(0, column);
        p.fillRect(header, back);
        p.setPen(ReadableOn(font, back));
        p.drawText(header, Qt::AlignCenter, names[dow - 1]);
        for (int row = 1; row <= FNoDisplayWeeks; ++row) {
            const QRect r = CellRect(row, column);
            const TKrvCalendarCell &cell = FGrid.Cell(row, column);
            QString text = QString::number(cell.YMD.FDay);
            // The first and last cells show the arrows instead of their day. They use the normal
            // font colour even outside the month and are never marked as selected.
            const bool arrow = (row == 1 && column == 1) || (row == FNoDisplayWeeks && column == 7);
            QColor pen = cell.InMonth || arrow ? ReadableOn(font, back) : FaintOn(otherFont, back);
            if (arrow)
                text = row == 1 && column == 1 ? QStringLiteral("<<<") : QStringLiteral(">>>");
            if (cell.RefDate == FRefDate && !arrow) {
                const QColor selected = Paint(v.SelectedCellColor, d.SelectedCellColor, pal);
                p.fillRect(r, selected);
                pen = ReadableOn(Paint(v.SelectedFontColor, d.SelectedFontColor, pal), selected);
            } else {
                p.fillRect(r, back);
            }
            p.setPen(pen);
            p.drawText(r, Qt::AlignCenter, text);
        }
    }

    p.setPen(line);
    const QRect header0 = CellRect(0, 1);
    const QRect last = CellRect(FNoDisplayWeeks, 7);
    const int left = weekNos ? CellRect(0, 0).left() : header0.left();
    p.drawLine(left, header0.bottom(), last.right(), header0.bottom());
    if (weekNos)
        p.drawLine(header0.left() - 1, header0.top(), header0.left() - 1, last.bottom());

    switch (FFrameStyle) {
    case cfsNormal:
        // A disabled panel gets a plain dark outline; the rectangle is shrunk by one pixel because
        // drawRect with a 1-pixel pen covers one pixel more than the rectangle.
        if (isEnabled()) {
            KrvDraw::Frame(p, rect(), fsRaised, 1, QColor());
        } else {
            p.setPen(pal.color(QPalette::Dark));
            p.setBrush(Qt::NoBrush);
            p.drawRect(rect().adjusted(0, 0, -1, -1));
        }
        break;
    case cfsSimple:
        KrvDraw::Frame(p, rect(), fsSimple, FFrameWidth, line);
        break;
    case cfsNone:
        break;
    }
}

// ---------------------------------------------------------------------------------------------

TKrvCalendarRDPanel::TKrvCalendarRDPanel(QWidget *parent)
    : TKrvBaseCalendarPanel(parent)
{
}

TKrvCalendarPanel::TKrvCalendarPanel(QWidget *parent)
    : TKrvBaseCalendarPanel(parent)
{
}

TDateTime TKrvCalendarPanel::AsDateTime() const
{
    // The panel holds only a day, so the value goes through the current reference date.
    return RefDateToDateTime(CurrentRefDate());
}

void TKrvCalendarPanel::SetAsDateTime(TDateTime value)
{
    // The date moves through SetRefDate, so it is clamped and fires OnDateChange when it changes.
    SetRefDate(DateTimeToRefDate(value));
}

/*
 * Implements the year, reference-date and time edits as overrides of TKrvValueEdit's hooks. Format
 * and Read send each value through KrvEditTexts with the linked formatter. Each constructor seeds
 * the value from the clock (the current year, today's Gregorian date as a reference date, or the
 * current time of day) and then writes the text once. Normalised and SameValue decide what is
 * stored: the year edit folds out negatives when they are barred, and the time edit keeps only the
 * day fraction and compares with a float tolerance.
 */
#include "KrvWidgetsEditsDate.h"

#include "KrvCalendarHMS.h"
#include "KrvCalendarTools.h"
#include "KrvCompare.h"

#include <cmath>
#include <limits>

// ---------------------------------------------------------------------------------------------
// TKrvYearEdit

TKrvYearEdit::TKrvYearEdit(QWidget *parent)
    : TKrvValueEdit(parent, ::ThisYear())
{
    resize(80, 21);
    // Virtual calls made inside the base constructor reach only the base's versions, so the text
    // is written here, where this class's Format is in force.
    DisplayText();
}

void TKrvYearEdit::ThisYear()
{
    SetValue(::ThisYear());
}

void TKrvYearEdit::SetAllowNegatives(bool value)
{
    if (value == FAllowNegatives)
        return;
    FAllowNegatives = value;
    // Sets the current value again so it passes through Normalised under the new rule: -43 becomes
    // 43.
    if (!value && FValue < 0)
        SetValue(FValue);
}

void TKrvYearEdit::SetUseEraDisplay(bool value)
{
    if (value == FUseEraDisplay)
        return;
    FUseEraDisplay = value;
    DisplayText();
}

QString TKrvYearEdit::Format(const std::int32_t &value) const
{
    return KrvEditTexts::YearToText(value, Formatter(), FUseEraDisplay);
}

bool TKrvYearEdit::Read(const QString &text, std::int32_t &value) const
{
    return KrvEditTexts::TextToYear(text, Formatter(), value);
}

bool TKrvYearEdit::AcceptChar(QChar c) const
{
    // Only ASCII digits pass, because isDigit alone would also accept digits from other scripts.
    if (c.isDigit() && c.unicode() < 128)
        return true;
    // '+' is always accepted, while '-' is accepted only while negatives are allowed.
    if (c == u'+' || (c == u'-' && FAllowNegatives))
        return true;
    // An era display is typed back with its era word.
    return FUseEraDisplay && (c.isLetter() || c == u' ' || c == u'.');
}

std::int32_t TKrvYearEdit::Normalised(const std::int32_t &value) const
{
    if (FAllowNegatives || value >= 0)
        return value;
    // The lowest int32 has no positive counterpart, because negating it overflows, so -2147483648
    // is stored as 2147483647.
    return value == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max() : -value;
}

// ---------------------------------------------------------------------------------------------
// TKrvRefDateEdit

TKrvRefDateEdit::TKrvRefDateEdit(QWidget *parent)
    : TKrvValueEdit(parent, GregorianYMDToRefDate(TodayAsYMD()))
{
    resize(120, 21);
    DisplayText();
}

void TKrvRefDateEdit::Today()
{
    // Today's date is always converted as Gregorian, whatever calendar the formatter displays.
    SetValue(GregorianYMDToRefDate(TodayAsYMD()));
}

QString TKrvRefDateEdit::Format(const TKrvRefDate &value) const
{
    return KrvEditTexts::RefDateToText(value, Formatter());
}

bool TKrvRefDateEdit::Read(const QString &text, TKrvRefDate &value) const
{
    return KrvEditTexts::TextToRefDate(text, Formatter(), value);
}

// ---------------------------------------------------------------------------------------------
// TKrvTimeEdit

TKrvTimeEdit::TKrvTimeEdit(QWidget *parent)
    : TKrvValueEdit(parent, NowAsHMS().TimeValue())
{
    resize(80, 21);
    DisplayText();
}

void TKrvTimeEdit::Now()
{
    SetValue(NowAsHMS().TimeValue());
}

QString TKrvTimeEdit::Format(const TDateTime &value) const
{
    return KrvEditTexts::TimeToText(value, Formatter());
}

bool TKrvTimeEdit::Read(const QString &text, TDateTime &value) const
{
    return KrvEditTexts::TextToTime(text, Formatter(), value);
}

TDateTime TKrvTimeEdit::Normalised(const TDateTime &value) const
{
    // Only the time-of-day part is kept, so a full date-time such as 45000.75 is stored as 0.75.
    return TimeOfDayFraction(value);
}

bool TKrvTimeEdit::SameValue(const TDateTime &a, const TDateTime &b) const
{
    // A float comparison, so rounding noise from parsing the text does not count as a new value.
    return SameFloat<double>(a, b);
}

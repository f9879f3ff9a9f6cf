#pragma once
// The durations tool's logic: one length of time shown in a grouped form (from a start unit down to
// an end unit) and as a decimal number of each unit, the log line of the chosen forms, and the
// unit choosers' rule that the end unit never lies above the start unit.
//
//   TDurationLogic d(&formatter);
//   d.ApplyDays(1.5);            // "1:12:00:00.00 days" grouped, 36 in "As Hours:"

#include "KrvCalendarDurations.h"
#include "KrvCalendarGlobals.h"
#include "ModuleLogicCommon.h"

class TKrvFormatter;

class TDurationLogic : public TModuleLogic {
public:
    enum TField { fDuration, fWeeks, fDays, fHours, fMinutes, fSeconds, fMilliseconds, FieldTotal };

    // The duration edit's own display settings.
    static constexpr int DurationDecimals = 2;

    // Not owned. The decimal places start as the formatter's float decimal places; the duration
    // starts as 0 days, grouped from days to seconds.
    explicit TDurationLogic(TKrvFormatter *formatter);

    TKrvDuration Duration() const { return FDuration; }
    void SetDuration(const TKrvDuration &value) { FDuration = value; }

    TKrvDurationType StartUnit() const { return FStartUnit; }
    TKrvDurationType EndUnit() const { return FEndUnit; }
    // A start unit below the end unit pulls the end unit up to it; an end unit above the start unit
    // pushes the start unit along.
    void SetStartUnit(TKrvDurationType value);
    void SetEndUnit(TKrvDurationType value);
    TKrvDurationDisplay Display() const { return DisplayFromUnits(FStartUnit, FEndUnit); }

    // The page's "Decimal Places"; UpdateValues writes it into the shared formatter.
    int DecimalPlaces() const { return FDecimalPlaces; }
    void SetDecimalPlaces(int value);

    void UpdateValues();

    // The decimal edits' exits: the duration becomes that many units, and everything is refilled.
    void ApplyWeeks(Extended value);
    void ApplyDays(Extended value);
    void ApplyHours(Extended value);
    void ApplyMinutes(Extended value);
    void ApplySeconds(Extended value);
    void ApplyMilliseconds(Extended value);
    // The duration edit's exit: the text read by the formatter.
    void ApplyDurationText(const QString &text);
    // The same for a text that must be read exactly (StrictDurationText with the formatter's
    // settings and words): applied only when the check passes; the check's result either way.
    TKrvStrictDurationText ApplyStrictDurationText(const QString &text);

    // 0 days, days to seconds.
    void Clear();

    void WriteValues(TLogicValueSink &sink) const override;

private:
    TKrvFormatter *FFormatter;
    TKrvDuration FDuration;
    TKrvDurationType FStartUnit = dtDays;
    TKrvDurationType FEndUnit = dtSeconds;
    int FDecimalPlaces = 4;
};

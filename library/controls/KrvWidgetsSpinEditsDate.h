#pragma once
// The year spin edit: the year edit with the spin buttons and keys, 1900 .. 2100 by default.

#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsSpinEdits.h"

class TKrvYearSpinEdit : public TKrvSpinning<TKrvYearEdit> {
public:
    explicit TKrvYearSpinEdit(QWidget *parent = nullptr);
};

class TKrvLabeledYearSpinEdit : public TKrvLabeled<TKrvYearSpinEdit> {
public:
    using TKrvLabeled::TKrvLabeled;
};

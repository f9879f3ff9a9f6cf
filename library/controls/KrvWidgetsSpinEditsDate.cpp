#include "KrvWidgetsSpinEditsDate.h"

TKrvYearSpinEdit::TKrvYearSpinEdit(QWidget *parent)
    : TKrvSpinning(parent, TKrvSpinRange{1900, 2100, 1, 10, false})
{
    setAlignment(Qt::AlignCenter);
}

#include "KrvResourcesMath.h"

TKrvMathStrings &TKrvMathStringsShared()
{
    static TKrvMathStrings instance;
    return instance;
}

QString MathString(TKrvLanguage language, TKrvResMath res)
{
    return TKrvMathStringsShared().GetName(language, res);
}

QString MathString(TKrvResMath res)
{
    return MathString(DefaultLanguage, res);
}

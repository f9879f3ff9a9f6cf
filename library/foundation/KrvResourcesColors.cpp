#include "KrvResourcesColors.h"

TKrvColorNames &TKrvColorNamesShared()
{
    static TKrvColorNames instance;
    return instance;
}

QString ColorName(TKrvLanguage language, TKrvResColour res)
{
    return TKrvColorNamesShared().GetName(language, res);
}

#include "KrvResourcesGlobals.h"

TKrvGlobalStrings &TKrvGlobalStringsShared()
{
    static TKrvGlobalStrings instance;
    return instance;
}

QString GlobalString(TKrvLanguage language, TKrvResGlobal res)
{
    return TKrvGlobalStringsShared().GetName(language, res);
}

QString GlobalString(TKrvResGlobal res)
{
    return GlobalString(DefaultLanguage, res);
}

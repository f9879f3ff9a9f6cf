#include "KrvStringsTools.h"

QString Trimmed(const QString &S)
{
    qsizetype first = 0;
    qsizetype last = S.size();
    while (first < last && S[first].unicode() <= 32)
        ++first;
    while (last > first && S[last - 1].unicode() <= 32)
        --last;
    if (first == 0 && last == S.size())
        return S;
    return S.sliced(first, last - first);
}

// QString::left and right return the whole text for a negative count; the library wants nothing.
QString LeftStr(const QString &S, int N)
{
    return N <= 0 ? QString() : S.left(N);
}

QString RightStr(const QString &S, int N)
{
    return N <= 0 ? QString() : S.right(N);
}

QString StrAfter(const QString &S, int N)
{
    if (N <= 0)
        return S;
    return N >= S.size() ? QString() : S.sliced(N);
}

QString PadLeftChar(const QString &S, int Width, QChar Ch)
{
    return S.size() >= Width ? S : QString(Width - S.size(), Ch) + S;
}

QString StripChar(const QString &S, QChar Ch)
{
    return QString(S).remove(Ch, Qt::CaseSensitive);
}

QString StripThousands(const QString &S, const TFormatSettings &Settings)
{
    return Trimmed(StripChar(S, Settings.ThousandSeparator));
}

QString StripPercent(const QString &S)
{
    return StripChar(S, u'%');
}

QString StripNegative(const QString &S, bool &Negative)
{
    Negative = false;
    QString s = Trimmed(S);
    if (s.contains(u'(') || s.contains(u')')) {
        Negative = true;
        s.remove(u'(').remove(u')');
    }
    while (s.startsWith(u'-')) {
        s.remove(0, 1);
        Negative = true;
    }
    while (s.endsWith(u'-')) {
        s.chop(1);
        Negative = true;
    }
    return Trimmed(s);
}

bool AllDigits(const QString &S)
{
    if (S.isEmpty())
        return false;
    for (const QChar c : S)
        if (c < u'0' || c > u'9')
            return false;
    return true;
}

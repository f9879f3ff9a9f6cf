#pragma once
// The shape every string table shares: entries keyed by message + 1000 × language, filled once
// from the data files compiled into the library, looked up with the English text as fallback, and
// an optional OnGetName handler that may replace any text after the lookup.

#include "KrvClasses.h"
#include "KrvGlobals.h"

#include <QHash>
#include <QString>
#include <functional>

namespace KrvStrings {
inline constexpr int LanguageKey(int message, TKrvLanguage language)
{
    return message + 1000 * static_cast<int>(language);
}

// Reads every "<table>.<language code>.tsv" resource into dict (add-or-replace). Lines are
// "<message number><TAB><text>", with \t \r \n \\ escapes; '#' starts a comment line. Numbers outside
// 0..count-1 and malformed lines are skipped, so a damaged file can only lose texts.
void LoadTable(const char *table, int count, QHash<int, QString> &dict);

// Decodes one data line; false for a comment, blank or malformed line.
bool ParseLine(const QString &line, int count, int &message, QString &text);
} // namespace KrvStrings

template <typename TTable, typename TRes, int Count>
class TKrvStringTable : public TKrvBaseClass {
public:
    using TGetNameEvent = std::function<void(TTable *sender, TKrvLanguage language, TRes res, QString &value)>;

    QString GetName(TKrvLanguage language, TRes res) const
    {
        const int message = static_cast<int>(res);
        QString result = FStrings.value(KrvStrings::LanguageKey(message, language));
        if (language != klEnglishInt && result.isEmpty())
            result = FStrings.value(message);
        if (OnGetName)
            OnGetName(static_cast<TTable *>(const_cast<TKrvStringTable *>(this)), language, res, result);
        return result;
    }

    // Number of entries held for a language (a missing translation is an absent key).
    int EntryCount(TKrvLanguage language) const
    {
        int n = 0;
        for (int m = 0; m < Count; ++m)
            n += FStrings.contains(KrvStrings::LanguageKey(m, language)) ? 1 : 0;
        return n;
    }
    bool HasEntry(TKrvLanguage language, TRes res) const
    {
        return FStrings.contains(KrvStrings::LanguageKey(static_cast<int>(res), language));
    }

    TGetNameEvent OnGetName;

protected:
    explicit TKrvStringTable(const char *table) { KrvStrings::LoadTable(table, Count, FStrings); }

private:
    QHash<int, QString> FStrings;
};

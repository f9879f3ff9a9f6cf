#include "KrvResourcesTable.h"

#include <QFile>

#include <map>
#include <mutex>
#include <string>
#include <utility>

namespace KrvStrings {

bool ParseLine(const QString &line, int count, int &message, QString &text)
{
    if (line.isEmpty() || line.startsWith(u'#'))
        return false;
    const qsizetype tab = line.indexOf(u'\t');
    if (tab <= 0)
        return false;
    bool ok = false;
    message = line.left(tab).toInt(&ok);
    if (!ok || message < 0 || message >= count)
        return false;
    text.clear();
    const QStringView raw = QStringView(line).mid(tab + 1);
    text.reserve(raw.size());
    for (qsizetype i = 0; i < raw.size(); ++i) {
        const QChar c = raw[i];
        if (c != u'\\' || i + 1 == raw.size()) {
            text.append(c);
            continue;
        }
        switch (raw[++i].unicode()) {
        case u't': text.append(u'\t'); break;
        case u'r': text.append(u'\r'); break;
        case u'n': text.append(u'\n'); break;
        case u'\\': text.append(u'\\'); break;
        default: text.append(u'\\').append(raw[i]); break;
        }
    }
    return true;
}

namespace {

QHash<int, QString> ReadTable(const char *table, int count)
{
    QHash<int, QString> dict;
    for (int lang = 0; lang < TKrvLanguageCount; ++lang) {
        const auto language = static_cast<TKrvLanguage>(lang);
        QFile file(QStringLiteral(":/kalendo/strings/%1.%2.tsv")
                       .arg(QLatin1String(table), QLatin1String(LanguageCode(language))));
        if (!file.open(QIODevice::ReadOnly))
            continue;
        const QString content = QString::fromUtf8(file.readAll());
        int message = 0;
        QString text;
        for (const QStringView line : QStringView(content).split(u'\n')) {
            QString l = line.toString();
            if (l.endsWith(u'\r'))
                l.chop(1);
            if (ParseLine(l, count, message, text))
                dict.insert(LanguageKey(message, language), text);
        }
    }
    return dict;
}

} // namespace

void LoadTable(const char *table, int count, QHash<int, QString> &dict)
{
    // The data files are compiled in and never change, so each table is read once per process and
    // later tables share it: a calculator is made for every line of a batch run, and reading every
    // language's file each time cost more than the calculation.
    static std::mutex lock;
    static std::map<std::pair<std::string, int>, QHash<int, QString>> read;
    QHash<int, QString> found;
    {
        const std::lock_guard<std::mutex> guard(lock);
        auto it = read.find({table, count});
        if (it == read.end())
            it = read.emplace(std::pair<std::string, int>(table, count), ReadTable(table, count)).first;
        found = it->second;
    }
    if (dict.isEmpty()) {
        dict = found;
        return;
    }
    for (auto it = found.cbegin(); it != found.cend(); ++it)
        dict.insert(it.key(), it.value());
}

} // namespace KrvStrings

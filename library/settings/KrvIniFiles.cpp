#include "KrvIniFiles.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStringView>
#include <algorithm>

namespace {
// Trims characters with codes up to 32, as the log lines and number texts are trimmed.
QStringView TrimControls(QStringView s)
{
    qsizetype b = 0;
    qsizetype e = s.size();
    while (b < e && s[b].unicode() <= 32)
        ++b;
    while (e > b && s[e - 1].unicode() <= 32)
        --e;
    return s.mid(b, e - b);
}

QString WithoutLineBreaks(QString s)
{
    s.replace(u'\r', u' ');
    s.replace(u'\n', u' ');
    return s;
}
} // namespace

void TKrvIniFile::Section::Reindex()
{
    index.clear();
    for (int i = 0; i < static_cast<int>(lines.size()); ++i) {
        if (lines[i].isPair)
            index.insert(Fold(lines[i].key), i);
    }
}

void TKrvIniFile::Clear()
{
    FSections.clear();
    FSectionIndex.clear();
}

bool TKrvIniFile::Load()
{
    Clear();
    FLastError.clear();
    QFile file(FFileName);
    if (!file.exists())
        return true;
    if (!file.open(QIODevice::ReadOnly)) {
        FLastError = file.errorString();
        return false;
    }
    QByteArray bytes = file.read(MaxFileSize);
    if (file.error() != QFileDevice::NoError) {
        FLastError = file.errorString();
        return false;
    }
    if (!file.atEnd()) {
        // The rest of an oversized file is not read; the line cut in half goes with it.
        const qsizetype lastBreak = std::max(bytes.lastIndexOf('\n'), bytes.lastIndexOf('\r'));
        bytes.truncate(lastBreak < 0 ? 0 : lastBreak);
    }
    SetText(bytes);
    return true;
}

void TKrvIniFile::SetText(const QByteArray &bytes)
{
    Clear();
    QByteArrayView view(bytes);
    if (view.startsWith("\xEF\xBB\xBF"))
        view = view.sliced(3);
    const QString text = QString::fromUtf8(view);
    Section *current = nullptr;
    qsizetype pos = 0;
    const qsizetype n = text.size();
    while (pos < n) {
        qsizetype end = pos;
        while (end < n && text[end] != u'\n' && text[end] != u'\r')
            ++end;
        const QStringView raw = QStringView(text).mid(pos, end - pos);
        // CR LF counts as one line end.
        pos = (end < n && text[end] == u'\r' && end + 1 < n && text[end + 1] == u'\n') ? end + 2 : end + 1;
        if (raw.size() > MaxLineLength)
            continue;
        const QStringView line = TrimControls(raw);
        if (line.isEmpty())
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']') && line.size() >= 2) {
            const QString name = TrimControls(line.mid(1, line.size() - 2)).toString();
            current = FindSection(name);
            if (!current) {
                FSections.push_back(Section{name, {}, {}});
                FSectionIndex.insert(Fold(name), static_cast<int>(FSections.size()) - 1);
                current = &FSections.back();
            }
            continue;
        }
        if (!current)
            continue;
        const qsizetype eq = line.indexOf(u'=');
        const QString key = eq > 0 ? TrimControls(line.left(eq)).toString() : QString();
        if (key.isEmpty()) {
            current->lines.push_back(Line{QString(), line.toString(), false});
            continue;
        }
        const QString folded = Fold(key);
        if (current->index.contains(folded))
            continue;
        current->lines.push_back(Line{key, TrimControls(line.mid(eq + 1)).toString(), true});
        current->index.insert(folded, static_cast<int>(current->lines.size()) - 1);
    }
}

QByteArray TKrvIniFile::Text() const
{
    QString out;
    for (const Section &s : FSections) {
        out += u'[' + WithoutLineBreaks(s.name) + QStringLiteral("]\n");
        for (const Line &l : s.lines) {
            if (l.isPair)
                out += WithoutLineBreaks(l.key) + u'=' + WithoutLineBreaks(l.value) + u'\n';
            else
                out += WithoutLineBreaks(l.value) + u'\n';
        }
        out += u'\n';
    }
    return out.toUtf8();
}

bool TKrvIniFile::UpdateFile()
{
    FLastError.clear();
    QSaveFile file(FFileName);
    // Unbuffered: through Qt's write buffer a write that the disk cuts short (disk full, quota)
    // still ends in a successful commit of a truncated file; written directly, the short count
    // shows and the old file is kept.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Unbuffered)) {
        FLastError = file.errorString();
        return false;
    }
    const QByteArray bytes = Text();
    qint64 done = 0;
    while (done < bytes.size()) {
        const qint64 n = file.write(bytes.constData() + done, bytes.size() - done);
        if (n <= 0)
            break;
        done += n;
    }
    if (done != bytes.size()) {
        FLastError = file.error() != QFileDevice::NoError ? file.errorString() : QStringLiteral("The disk is full.");
        file.cancelWriting();
        return false;
    }
    if (!file.commit()) {
        FLastError = file.errorString();
        return false;
    }
    return true;
}

TKrvIniFile::Section *TKrvIniFile::FindSection(const QString &name)
{
    const auto it = FSectionIndex.constFind(Fold(name));
    return it == FSectionIndex.constEnd() ? nullptr : &FSections[static_cast<std::size_t>(*it)];
}

const TKrvIniFile::Section *TKrvIniFile::FindSection(const QString &name) const
{
    const auto it = FSectionIndex.constFind(Fold(name));
    return it == FSectionIndex.constEnd() ? nullptr : &FSections[static_cast<std::size_t>(*it)];
}

const TKrvIniFile::Line *TKrvIniFile::FindKey(const Section &section, const QString &key)
{
    const auto it = section.index.constFind(Fold(key));
    return it == section.index.constEnd() ? nullptr : &section.lines[static_cast<std::size_t>(*it)];
}

bool TKrvIniFile::SectionExists(const QString &section) const
{
    return FindSection(section) != nullptr;
}

bool TKrvIniFile::ValueExists(const QString &section, const QString &key) const
{
    const Section *s = FindSection(section);
    return s && FindKey(*s, key);
}

QString TKrvIniFile::ReadString(const QString &section, const QString &key, const QString &defaultValue) const
{
    const Section *s = FindSection(section);
    const Line *l = s ? FindKey(*s, key) : nullptr;
    return l ? l->value : defaultValue;
}

QString TKrvIniFile::RefusalOf(const QString &section, const QString &key, const QString &value)
{
    // The reader trims names and never sees a line break or a control character at their ends, so
    // a name that differs from its trimmed, single-line form would come back as another name.
    const auto hasControls = [](const QString &s) {
        return std::any_of(s.cbegin(), s.cend(), [](QChar c) { return c.unicode() < 32 || c.unicode() == 127; });
    };
    if (section != TrimControls(section) || hasControls(section))
        return QStringLiteral("The section name \"%1\" has blanks at its ends or control characters.").arg(section.simplified());
    if (key.isEmpty() || key != TrimControls(key) || hasControls(key))
        return QStringLiteral("The key \"%1\" is empty, has blanks at its ends or control characters.").arg(key.simplified());
    if (key.contains(u'='))
        return QStringLiteral("The key \"%1\" holds \"=\".").arg(key);
    // "[a" = "b]" would be written as "[a=b]", which reads back as a section.
    if (key.startsWith(u'['))
        return QStringLiteral("The key \"%1\" begins with \"[\".").arg(key);
    if (key.size() + 1 + value.size() > MaxLineLength)
        return QStringLiteral("The value of \"%1\" is longer than a line of the file may be (%2 characters).")
            .arg(key)
            .arg(MaxLineLength);
    return QString();
}

bool TKrvIniFile::WriteString(const QString &section, const QString &key, const QString &value)
{
    // Stored as it will be read back: trimmed, with line breaks as blanks, so the image and a
    // reload of the file agree.
    const QString v = TrimControls(WithoutLineBreaks(value)).toString();
    const QString refusal = RefusalOf(section, key, v);
    if (!refusal.isEmpty()) {
        FLastError = refusal;
        return false;
    }
    Section *s = FindSection(section);
    if (!s) {
        FSections.push_back(Section{section, {}, {}});
        FSectionIndex.insert(Fold(section), static_cast<int>(FSections.size()) - 1);
        s = &FSections.back();
    }
    const QString &k = key;
    const auto it = s->index.constFind(Fold(k));
    if (it != s->index.constEnd()) {
        s->lines[static_cast<std::size_t>(*it)].value = v;
        return true;
    }
    s->lines.push_back(Line{k, v, true});
    s->index.insert(Fold(k), static_cast<int>(s->lines.size()) - 1);
    return true;
}

void TKrvIniFile::DeleteKey(const QString &section, const QString &key)
{
    Section *s = FindSection(section);
    if (!s)
        return;
    const auto it = s->index.constFind(Fold(key));
    if (it == s->index.constEnd())
        return;
    s->lines.erase(s->lines.begin() + *it);
    s->Reindex();
}

void TKrvIniFile::EraseSection(const QString &section)
{
    const auto it = FSectionIndex.constFind(Fold(section));
    if (it == FSectionIndex.constEnd())
        return;
    FSections.erase(FSections.begin() + *it);
    FSectionIndex.clear();
    for (int i = 0; i < static_cast<int>(FSections.size()); ++i)
        FSectionIndex.insert(Fold(FSections[static_cast<std::size_t>(i)].name), i);
}

QStringList TKrvIniFile::Sections() const
{
    QStringList out;
    for (const Section &s : FSections)
        out << s.name;
    return out;
}

QStringList TKrvIniFile::Keys(const QString &section) const
{
    QStringList out;
    if (const Section *s = FindSection(section)) {
        for (const Line &l : s->lines) {
            if (l.isPair)
                out << l.key;
        }
    }
    return out;
}

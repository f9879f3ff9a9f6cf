/*
 * Maintains several labels: a base label, a plain label, a link label, a date-time label and a
 * live clock that refreshes from one shared single-shot timer. The free functions build the
 * date-time formats and texts and resolve link targets, and the widgets call them whenever their
 * state changes. The first clock to join creates the shared pool and the last one to leave frees
 * it. If the last clock leaves during a tick, the pool is freed only when that tick ends. A clock
 * tick reads the current moment for the chosen zone, stores the bias and then the instant, and the
 * date-time object's change callback redraws the caption.
 */
#include "KrvWidgetsLabels.h"

#include "KrvCalendarTimeZonesHistory.h"
#include "KrvCalendarTools.h"
#include "KrvDateTimeText.h"
#include "KrvFormattersComponents.h"
#include "KrvRegionalSettings.h"
#include "KrvResourcesGlobals.h"

#include <QCoreApplication>
#include <QDesktopServices>
#include <QFileInfo>
#include <QMouseEvent>
#include <QPainter>
#include <QStyle>
#include <QTimer>
#include <QUrl>
#include <algorithm>
#include <cmath>

// ---------------------------------------------------------------------------------------------
// Timer pool

namespace {
// How far past the whole second a tick is aimed, so that a timer firing a millisecond early by the
// wall clock still reads the new second.
constexpr int kSecondMargin = 2;

// The program's pool, created by AddSharedEvent and set back to null by RemoveSharedEvent or by
// the pool's own destructor.
TKrvTimerPool *SharedPool = nullptr;

// Frees a pool still present when the program ends.
struct SharedPoolGuard {
    ~SharedPoolGuard()
    {
        // The pool's destructor clears SharedPool itself. If the application object is already
        // gone, its child timer went with it, and the QPointer lets the destructor skip it.
        delete SharedPool;
        SharedPool = nullptr;
    }
} sharedPoolGuard;
} // namespace

// Example: interval 200 at millisecond 900 gives min(200, 1000 - 900 + 2) = 102. At millisecond
// 100 it gives min(200, 902) = 200. An interval of 0 or less becomes 1.
int TimerPoolDelay(int interval, int millisecond)
{
    interval = std::max(interval, 1);
    const int toNextSecond = 1000 - std::clamp(millisecond, 0, 999) + kSecondMargin;
    return std::min(interval, toNextSecond);
}

TKrvTimerPool::TKrvTimerPool()
{
    // A child of the application object, so it lives in the UI thread's event loop and can be
    // found there; single-shot, because every wait is worked out afresh from the clock.
    FTimer = new QTimer(QCoreApplication::instance());
    FTimer->setObjectName(TimerObjectName());
    FTimer->setSingleShot(true);
    FTimer->setTimerType(Qt::PreciseTimer);
    // Using the timer as the context object drops this connection when the timer is destroyed. The
    // lambda reaches the pool through the captured this.
    QObject::connect(FTimer.data(), &QTimer::timeout, FTimer.data(), [this] { OnTimeout(); });
}

TKrvTimerPool::~TKrvTimerPool()
{
    if (SharedPool == this)
        SharedPool = nullptr;
    if (!FTimer)
        return;
    FTimer->stop();
    // Disconnecting first means a deferred deletion can no longer reach the lambda, which captured
    // this pool.
    FTimer->disconnect();
    // Inside the timer's own signal the object must outlive the emission.
    if (FInTimeout)
        FTimer->deleteLater();
    else
        delete FTimer.data();
}

QString TKrvTimerPool::TimerObjectName()
{
    return QStringLiteral("krv_timer_pool");
}

void TKrvTimerPool::SetActive(bool value)
{
    // Repeating the current state neither restarts nor stops the timer.
    if (value == FActive)
        return;
    FActive = value;
    if (FActive)
        Schedule();
    else if (FTimer)
        FTimer->stop();
}

void TKrvTimerPool::SetInterval(int value)
{
    value = std::max(value, 1);
    if (value == FInterval)
        return;
    FInterval = value;
    // A new interval takes effect at once by restarting the wait; an inactive pool only stores it.
    if (FActive)
        Schedule();
}

void TKrvTimerPool::AddTimerEvent(TKrvTimerEvent *event)
{
    // Duplicates are kept, so an event added twice fires twice per tick and needs two removals.
    if (event)
        FControlList.push_back(event);
}

void TKrvTimerPool::RemoveTimerEvent(TKrvTimerEvent *event)
{
    const auto it = std::find(FControlList.begin(), FControlList.end(), event);
    if (it != FControlList.end())
        FControlList.erase(it);
}

void TKrvTimerPool::FireTimerEvents()
{
    Fire();
}

bool TKrvTimerPool::Fire()
{
    // Only the outermost Fire clears FFiring and may free the pool. A handler that fires the pool
    // again returns false without either step.
    const bool outer = !FFiring;
    FFiring = true;
    // A handler may remove events (its own or others'): fire from a copy, skipping what has gone.
    const std::vector<TKrvTimerEvent *> events = FControlList;
    for (TKrvTimerEvent *event : events) {
        // An event that was removed and added back during the tick still counts, because only
        // membership at the moment of firing is checked.
        if (std::find(FControlList.begin(), FControlList.end(), event) != FControlList.end())
            event->FireTimerEvent();
    }
    if (!outer)
        return false;
    FFiring = false;
    if (!FFreeAfterTick)
        return false;
    // Deferred freeing set up by RemoveSharedEvent. The caller must not touch any member after a
    // true return.
    delete this;
    return true;
}

void TKrvTimerPool::Schedule()
{
    if (FTimer && FActive)
        FTimer->start(TimerPoolDelay(FInterval, ReadLocalClock().Time.FMillisecond));
}

void TKrvTimerPool::OnTimeout()
{
    // This flag tells the destructor that the timer is inside its own timeout signal, so the timer
    // is deleted later rather than at once.
    FInTimeout = true;
    if (Fire())
        return; // the last clock went during the tick, and the pool with it
    FInTimeout = false;
    // Rescheduling happens only after the handlers have run, so a handler that deactivated the
    // pool is respected by the check in Schedule.
    Schedule();
}

TKrvTimerPool *TKrvTimerPool::Shared()
{
    return SharedPool;
}

void TKrvTimerPool::AddSharedEvent(TKrvTimerEvent *event)
{
    if (!SharedPool) {
        // The new pool is active at once, so the first clock starts ticking without any other
        // call.
        SharedPool = new TKrvTimerPool;
        SharedPool->SetActive(true);
    }
    SharedPool->AddTimerEvent(event);
}

void TKrvTimerPool::RemoveSharedEvent(TKrvTimerEvent *event)
{
    TKrvTimerPool *pool = SharedPool;
    if (!pool)
        return;
    pool->RemoveTimerEvent(event);
    // Other clocks remain, so the pool and its timer stay.
    if (pool->TimerEventCount() > 0)
        return;
    // The program has no pool from now on, so the next clock makes a fresh one even while this one
    // finishes its tick.
    SharedPool = nullptr;
    if (pool->FFiring) {
        pool->FFreeAfterTick = true;
        // Stopping the timer prevents another tick. Fire deletes the pool once the current pass
        // ends.
        pool->SetActive(false);
    } else {
        delete pool;
    }
}

// ---------------------------------------------------------------------------------------------
// Texts

QString DateTimeLabelFormat(TKrvDateTimeFormatType formatType, const TFormatSettings &settings)
{
    // Each of the four built formats is a date format, a blank and a time format. Every other
    // type, including the custom ones, gets the "not available" text.
    switch (formatType) {
    case dtfShortDateShortTime:
        return settings.ShortDateFormat + u' ' + settings.ShortTimeFormat;
    case dtfLongDateShortTime:
        return settings.LongDateFormat + u' ' + settings.ShortTimeFormat;
    case dtfShortDateLongTime:
        return settings.ShortDateFormat + u' ' + settings.LongTimeFormat;
    case dtfLongDateLongTime:
        return settings.LongDateFormat + u' ' + settings.LongTimeFormat;
    default:
        return GlobalString(rgNA);
    }
}

QString DateTimeLabelText(TKrvDateTimeFormatType formatType, const QString &format, std::int32_t bias,
                          const TKrvDateTime &value, const TFormatSettings &settings)
{
    // A null value never reaches the formatting below.
    if (value.Null())
        return value.NullString();
    // The object's own system date-time is 0 outside years 1..9999; built from its day and time it
    // serves every date the label can hold.
    const TDateTime t = ComposeDayAndTime(RefDateToDateTime(value.AsRefDate()), value.AsTime());
    switch (formatType) {
    case dtfCustom:
    case dtfShortDateShortTime:
    case dtfLongDateShortTime:
    case dtfShortDateLongTime:
    case dtfLongDateLongTime:
        // The four built types and dtfCustom all format the composed value with the given format
        // string. They differ only in how the format was chosen.
        return FormatDateTimeText(format, t, settings);
    case dtfCustomRFC822:
        return FormatDateTimeText(format, t, settings) + u' ' + BiasToText(bias);
    case dtfRFC822:
        return DateTimeToZoneText(bias, t);
    case dtfRFC822DOW:
        return DateTimeToZoneTextDOW(bias, t);
    case dtfEra:
        return value.AsString();
    case dtfEraRFC822:
        return value.AsString() + u' ' + BiasToText(bias);
    }
    // This text is returned only for a type that none of the cases above handles.
    return QString();
}

TKrvClockMoment TimeStatusMoment(int zone, const TKrvTimeZoneArray &zones)
{
    // UTC always has a bias of 0.
    if (zone == KrvClockUTC)
        return {NowUTC(), 0};
    if (zone >= 0 && zone < zones.size()) {
        const TDateTime utc = NowUTC();
        // The zone's history where the zone database has it: some zones change their clocks on
        // listed dates that no yearly rule describes (Morocco in Ramadan, for one).
        const TKrvZoneReading reading = ZoneReadingAtUTC(zones[zone], utc + DateTimeEpoch);
        // The reading is taken on an epoch-shifted scale and shifted back, so local and utc can be
        // subtracted directly.
        const TDateTime local = reading.Local - DateTimeEpoch;
        // The offset of this very reading, so that the bias shown turns with a daylight change.
        const auto bias = static_cast<std::int32_t>(std::lround((utc - local) * 1440.0));
        return {local, bias};
    }
    // This covers KrvClockLocal and any other index outside the array. The clock's date and time
    // are composed the same way DateTimeLabelText composes them.
    const TKrvClockReading now = ReadLocalClock();
    return {ComposeDayAndTime(RefDateToDateTime(GregorianYMDToRefDate(now.Date)), now.Time.TimeValue()), GetSystemBias()};
}

// ---------------------------------------------------------------------------------------------
// Base label

TKrvBaseLabel::TKrvBaseLabel(QWidget *parent)
    : QLabel(parent)
{
    // Captions are plain text: a null text such as "<empty>" must not be read as markup.
    setTextFormat(Qt::PlainText);
    setAttribute(Qt::WA_Hover);
}

TKrvBaseLabel::~TKrvBaseLabel() = default;

void TKrvBaseLabel::SetUICtrl(TKrvUICtrl *value)
{
    // The label repaints only when the link reports a real change.
    if (FUICtrl.Set(value))
        update();
}

void TKrvBaseLabel::SetFormatter(TKrvFormatter *value)
{
    if (FFormatter.Set(value))
        update();
}

void TKrvBaseLabel::SetLabelStyle(TKrvLabelStyle value)
{
    if (value == FLabelStyle)
        return;
    FLabelStyle = value;
    update();
}

void TKrvBaseLabel::ComponentDestroyed(QObject *sender)
{
    // The formatter is checked first. Its loss also rebuilds the format and caption, while losing
    // the UI control only repaints.
    if (FFormatter.Forget(sender))
        FormatterDestroyed();
    else if (FUICtrl.Forget(sender))
        update();
}

void TKrvBaseLabel::ComponentChanged(QObject *sender)
{
    if (sender && sender == static_cast<QObject *>(FFormatter.get())) {
        // The format is rebuilt before the caption, because the caption is formatted with it.
        UpdateFormat();
        UpdateCaption();
    } else if (sender && sender == static_cast<QObject *>(FUICtrl.get())) {
        update();
    }
}

void TKrvBaseLabel::FormatterDestroyed()
{
    UpdateFormat();
    UpdateCaption();
}

QSize TKrvBaseLabel::sizeHint() const
{
    const QSize hint = QLabel::sizeHint();
    if (!text().isEmpty())
        return hint;
    const QMargins m = contentsMargins();
    // Example: with margin 2 and contents margins of 1 on every side, the height is one line plus
    // 4 plus 2.
    const QSize blank = fontMetrics().size(0, QStringLiteral(" ")) + QSize(2 * margin(), 2 * margin()) +
                        QSize(m.left() + m.right(), m.top() + m.bottom());
    return hint.expandedTo(blank);
}

QSize TKrvBaseLabel::minimumSizeHint() const
{
    // This matches the blank-based hint above, so the layout cannot shrink an empty label below
    // one line.
    return text().isEmpty() ? sizeHint() : QLabel::minimumSizeHint();
}

void TKrvBaseLabel::paintEvent(QPaintEvent *event)
{
    if (FLabelStyle != klsNormal && !text().isEmpty()) {
        // The relief: the text offset once each way in the shadow and highlight colours, then drawn
        // in place by the label itself.
        const QColor shadow = palette().color(QPalette::Dark);
        const QColor light = palette().color(QPalette::Light);
        // Raised draws the shadow down and to the right and the highlight up and to the left.
        // Sunken swaps the two colours.
        const QColor below = FLabelStyle == klsRaised ? shadow : light;
        const QColor above = FLabelStyle == klsRaised ? light : shadow;
        int flags = static_cast<int>(alignment()) | Qt::TextExpandTabs;
        if (wordWrap())
            flags |= Qt::TextWordWrap;
        // This uses the same rectangle, alignment and wrapping as QLabel, so both offset copies
        // line up with the text QLabel draws last.
        const QRect r = contentsRect().adjusted(margin(), margin(), -margin(), -margin());
        QPainter painter(this);
        painter.setFont(font());
        painter.setPen(below);
        painter.drawText(r.translated(1, 1), flags, text());
        painter.setPen(above);
        painter.drawText(r.translated(-1, -1), flags, text());
    }
    QLabel::paintEvent(event);
}

void TKrvBaseLabel::enterEvent(QEnterEvent *event)
{
    QLabel::enterEvent(event);
    // A repeated enter would otherwise overwrite the saved look with the hot look.
    if (FHot)
        return;
    FHot = true;
    // The look is saved before the hot-tracking check. Leave therefore always restores it, and
    // that restore is a no-op when nothing was changed.
    FHoldFontColor = palette().color(QPalette::WindowText);
    FHoldUnderline = font().underline();
    const TKrvColorSection *colors = FUICtrl ? FUICtrl->ColorSettings() : nullptr;
    if (!colors || !colors->Active() || !colors->ShowHotTracking())
        return;
    QPalette pal = palette();
    const QColor hot = ColorToQColor(colors->LabelHotColor(), pal);
    // An invalid hot colour leaves the text colour alone, but the underline setting still applies.
    if (hot.isValid())
        pal.setColor(QPalette::WindowText, hot);
    setPalette(pal);
    QFont f = font();
    f.setUnderline(colors->LabelHotUnderline());
    setFont(f);
}

void TKrvBaseLabel::leaveEvent(QEvent *event)
{
    QLabel::leaveEvent(event);
    // Restores only after a matching enter, so the link label's own colour and underline survive.
    if (!FHot)
        return;
    FHot = false;
    QPalette pal = palette();
    pal.setColor(QPalette::WindowText, FHoldFontColor);
    setPalette(pal);
    QFont f = font();
    f.setUnderline(FHoldUnderline);
    setFont(f);
}

// ---------------------------------------------------------------------------------------------
// Plain label

TKrvLabel::TKrvLabel(QWidget *parent)
    : TKrvBaseLabel(parent)
{
}

void TKrvLabel::SetCaption(const QString &value)
{
    setText(value);
    // With AutoSize the label resizes after each new caption. Turning AutoSize off keeps the
    // current size.
    if (FAutoSize)
        adjustSize();
}

void TKrvLabel::SetAutoSize(bool value)
{
    if (value == FAutoSize)
        return;
    FAutoSize = value;
    if (FAutoSize)
        adjustSize();
}

// ---------------------------------------------------------------------------------------------
// Link label

namespace {
struct UrlPrefix {
    TKrvUrlType Type;
    // One table serves two purposes: adding the prefix for a type and listing the schemes
    // KrvUrlTarget accepts.
    const char *Prefix;
};
// clang-format off
constexpr UrlPrefix kUrlPrefixes[] = {
    {urlHTTP,   "http://"},
    {urlHTTPS,  "https://"},
    {urlMailTo, "mailto:"},
    {urlFTP,    "ftp://"},
    {urlNews,   "news://"},
    {urlNNTP,   "nntp://"},
    {urlTelnet, "telnet://"},
    {urlFile,   "file://"},
};
// clang-format on

bool StartsWithUpper(const QString &text, const QString &prefix)
{
    // This is a case-insensitive prefix test. An empty prefix always matches.
    return text.toUpper().startsWith(prefix.toUpper());
}

bool AllowedScheme(const QString &scheme)
{
    for (const UrlPrefix &p : kUrlPrefixes) {
        if (QString::fromLatin1(p.Prefix).startsWith(scheme + u':'))
            return true;
    }
    return false;
}
} // namespace

QString KrvUrlTarget(TKrvUrlType urlType, const QString &url, const QString &customPrefix)
{
    if (url.isEmpty())
        return QString();
    QString target = url;
    switch (urlType) {
    case urlHTTP:
    case urlHTTPS:
        if (!StartsWithUpper(url, QStringLiteral("HTTPS://")) && !StartsWithUpper(url, QStringLiteral("HTTP://")))
            target = QString::fromLatin1(urlType == urlHTTP ? "http://" : "https://") + url;
        break;
    // A custom address gets no prefix, but it must still pass the scheme check below.
    case urlCustom:
        break;
    case urlCustomPrefix:
        // An empty custom prefix counts as already present, so the address stays unchanged.
        if (!StartsWithUpper(url, customPrefix))
            target = customPrefix + url;
        break;
    default:
        for (const UrlPrefix &p : kUrlPrefixes) {
            if (p.Type == urlType && !StartsWithUpper(url, QString::fromLatin1(p.Prefix)))
                target = QString::fromLatin1(p.Prefix) + url;
        }
        break;
    }
    const QUrl parsed(target, QUrl::StrictMode);
    // The scheme is lowercased because the table holds only lowercase prefixes.
    if (!parsed.isValid() || !AllowedScheme(parsed.scheme().toLower()))
        return QString();
    if (parsed.isLocalFile()) {
        const QFileInfo file(parsed.toLocalFile());
        // A file address is refused if it is an executable regular file, or if its suffix is
        // "desktop" in any case.
        if ((file.isFile() && file.isExecutable()) || file.suffix().compare(QLatin1String("desktop"), Qt::CaseInsensitive) == 0)
            return QString();
    }
    return target;
}

TKrvUrlLabel::TKrvUrlLabel(QWidget *parent)
    : TKrvLabel(parent)
{
    QPalette pal = palette();
    // The link colour and underline set here become the look that leaveEvent restores after hot
    // tracking.
    pal.setColor(QPalette::WindowText, ColorToQColor(clHighlight, pal));
    setPalette(pal);
    QFont f = font();
    f.setUnderline(true);
    setFont(f);
    setCursor(Qt::PointingHandCursor);
}

bool TKrvUrlLabel::OpenURL()
{
    const QString target = KrvUrlTarget(FUrlType, FUrl, FCustomPrefix);
    if (target.isEmpty())
        return false;
    // The target was already checked in strict mode, so it is parsed again the same way.
    return QDesktopServices::openUrl(QUrl(target, QUrl::StrictMode));
}

void TKrvUrlLabel::mouseReleaseEvent(QMouseEvent *event)
{
    TKrvLabel::mouseReleaseEvent(event);
    // A release outside the label cancels the click.
    if (FSingleClick && event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        OpenURL();
}

void TKrvUrlLabel::mouseDoubleClickEvent(QMouseEvent *event)
{
    TKrvLabel::mouseDoubleClickEvent(event);
    // In double-click mode the second click of the pair opens the link.
    if (!FSingleClick && event->button() == Qt::LeftButton)
        OpenURL();
}

// ---------------------------------------------------------------------------------------------
// Date-time label

TKrvDateTimeLabel::TKrvDateTimeLabel(QWidget *parent)
    : TKrvBaseLabel(parent)
    , FDateTime(std::make_unique<TKrvDateTime>())
    , FYMDHMSSection(std::make_unique<TKrvYMDHMSSection>())
{
    // The section starts with the same value as the date-time object.
    FYMDHMSSection->SetValues(FDateTime->AsYMD(), FDateTime->AsHMS());
    FDateTime->OnDateChange = [this](TKrvBaseClass *) {
        // A null value clears the section instead of copying whatever fields the object still
        // holds.
        if (FDateTime->Null())
            FYMDHMSSection->SetValues(TKrvYMD(), TKrvHMS());
        else
            FYMDHMSSection->SetValues(FDateTime->AsYMD(), FDateTime->AsHMS());
        UpdateCaption();
    };
    // Both callbacks share one handler, so a change to the value or to its null state updates the
    // section and the caption alike.
    FDateTime->OnNullChange = FDateTime->OnDateChange;
    FYMDHMSSection->OnChange = [this](TKrvBaseSection *) {
        // While Loading is set, the section's edits are not written back to the value.
        if (!FLoading)
            FDateTime->AssignYMDHMS(FYMDHMSSection->YMD(), FYMDHMSSection->HMS());
    };
    // The format must exist before the first caption is built. The bias is set before that caption
    // too, because the RFC822 forms include it.
    UpdateFormat();
    FBias = GetSystemBias();
    UpdateCaption();
}

TKrvDateTimeLabel::~TKrvDateTimeLabel()
{
    // The callbacks capture this, so they are cleared before the members they live in are
    // destroyed.
    FYMDHMSSection->OnChange = nullptr;
    FDateTime->OnDateChange = nullptr;
    FDateTime->OnNullChange = nullptr;
}

const TFormatSettings &TKrvDateTimeLabel::Settings() const
{
    // Without a formatter the label uses the regional settings.
    return Formatter() ? Formatter()->FormatSettingsRecord() : RegionalFormatSettings();
}

void TKrvDateTimeLabel::SetFormatter(TKrvFormatter *value)
{
    // Returning early avoids rebuilding the date-time object's formatters when nothing changed.
    if (value == Formatter())
        return;
    TKrvBaseLabel::SetFormatter(value);
    FDateTime->SetFormatter(value ? value->DateFormatter() : nullptr);
    FDateTime->SetNullFormatter(value ? value->NullFormatter() : nullptr);
    UpdateFormat();
    UpdateCaption();
}

void TKrvDateTimeLabel::FormatterDestroyed()
{
    // The object's formatters are dropped before the base class rebuilds the format and caption,
    // so the rebuild does not go through the formatter that was destroyed.
    FDateTime->SetFormatter(nullptr);
    FDateTime->SetNullFormatter(nullptr);
    TKrvBaseLabel::FormatterDestroyed();
}

void TKrvDateTimeLabel::SetBias(std::int32_t value)
{
    if (value == FBias)
        return;
    FBias = value;
    // An explicit bias leaves local mode, so the value is kept instead of being replaced by the
    // computer's bias.
    FUseLocal = false;
    UpdateCaption();
}

void TKrvDateTimeLabel::SetUseLocal(bool value)
{
    if (value == FUseLocal)
        return;
    FUseLocal = value;
    if (FUseLocal)
        FBias = GetSystemBias();
    UpdateCaption();
}

void TKrvDateTimeLabel::SetFormatType(TKrvDateTimeFormatType value)
{
    if (value == FFormatType)
        return;
    FFormatType = value;
    // Changing the type drops any custom format, so a custom type starts again with the "not
    // available" text.
    FCustomFormat.clear();
    UpdateFormat();
    UpdateCaption();
}

void TKrvDateTimeLabel::SetFormat(const QString &value)
{
    // Built types always take their format from the settings, so a format assigned to them would
    // be lost.
    if (value == FFormat || !IsFormatStored())
        return;
    FCustomFormat = value;
    FFormat = value;
    UpdateCaption();
}

void TKrvDateTimeLabel::UpdateFormat()
{
    // A format assigned to a custom type survives a change of the formatter's settings.
    if (IsFormatStored() && !FCustomFormat.isEmpty())
        FFormat = FCustomFormat;
    else
        FFormat = DateTimeLabelFormat(FFormatType, Settings());
}

void TKrvDateTimeLabel::UpdateCaption()
{
    setText(DateTimeLabelText(FFormatType, FFormat, FBias, *FDateTime, Settings()));
}

// ---------------------------------------------------------------------------------------------
// Time-status label

TKrvTimeStatusLabel::TKrvTimeStatusLabel(QWidget *parent)
    : TKrvDateTimeLabel(parent)
    , FTimerEvent(std::make_unique<TKrvTimerEvent>())
{
    // The zones are loaded before the event joins the pool, because Tick indexes this array.
    LoadTimeZones(FTimeZones);
    FTimerEvent->OnFireTimerEvent = [this](TKrvTimerEvent *) { Tick(); };
    TKrvTimerPool::AddSharedEvent(FTimerEvent.get());
}

TKrvTimeStatusLabel::~TKrvTimeStatusLabel()
{
    // This may free the shared pool. If a tick is running, freeing waits until the tick ends.
    TKrvTimerPool::RemoveSharedEvent(FTimerEvent.get());
}

void TKrvTimeStatusLabel::SetActive(bool value)
{
    if (value == FActive)
        return;
    FActive = value;
    // A frozen clock leaves the pool, so clocks nobody sees cost no timer at all; back in it, it
    // shows now at once rather than the time it froze at until the next tick.
    if (value) {
        TKrvTimerPool::AddSharedEvent(FTimerEvent.get());
        RefreshNow();
    } else {
        TKrvTimerPool::RemoveSharedEvent(FTimerEvent.get());
    }
}

void TKrvTimeStatusLabel::Tick()
{
    if (!FActive)
        return;
    const TKrvClockMoment moment = TimeStatusMoment(FCurrItem, FTimeZones);
    // The bias is compared before it is stored, and it is stored before the instant is assigned. A
    // caption built by the date change therefore already shows the new bias.
    const bool biasChanged = moment.Bias != Bias();
    StoreBias(moment.Bias);
    AssignDateTime(moment.Time);
    // An unchanged instant does not reach the caption through the object; a changed bias must.
    if (biasChanged)
        UpdateCaption();
}

void TKrvTimeStatusLabel::RefreshNow()
{
    if (FActive)
        Tick();
    // The caption is refreshed even when the clock is frozen, so a change of zone or bias shows at
    // once.
    UpdateCaption();
}

void TKrvTimeStatusLabel::SwitchToUTC()
{
    FUseGMT = true;
    StoreBias(0);
    FCurrItem = KrvClockUTC;
    // StoreUseLocal is used because the overridden SetUseLocal would call back into SwitchToUTC or
    // SwitchToLocalZone.
    StoreUseLocal(false);
    RefreshNow();
}

void TKrvTimeStatusLabel::SwitchToLocalZone()
{
    StoreUseLocal(true);
    FUseGMT = false;
    // The shown zone becomes the computer's own zone within the array, so its names are reported.
    FCurrItem = FindLocalTimeZone(FTimeZones);
    StoreBias(GetSystemBias());
    RefreshNow();
}

void TKrvTimeStatusLabel::SetUseGMT(bool value)
{
    if (value == FUseGMT)
        return;
    // The two settings stay paired: turning UTC off means showing the computer's zone.
    if (value)
        SwitchToUTC();
    else
        SwitchToLocalZone();
}

void TKrvTimeStatusLabel::SetUseLocal(bool value)
{
    if (value == UseLocal())
        return;
    if (value)
        SwitchToLocalZone();
    else
        SwitchToUTC();
}

QString TKrvTimeStatusLabel::KeyName() const
{
    // The indexes for the local clock and for UTC fall outside the array and give empty names.
    return FCurrItem >= 0 && FCurrItem < FTimeZones.size() ? FTimeZones[FCurrItem].KeyName : QString();
}

QString TKrvTimeStatusLabel::DisplayName() const
{
    return FCurrItem >= 0 && FCurrItem < FTimeZones.size() ? FTimeZones[FCurrItem].DisplayName : QString();
}

void TKrvTimeStatusLabel::ShowZone(int zone)
{
    // FCurrItem is set first, so a negative index reaches KrvClockLocal through SwitchToLocalZone
    // or is kept as it is.
    FCurrItem = zone;
    if (zone >= 0) {
        // The zone's bias is stored right away, so the caption built before the next tick shows
        // it.
        StoreBias(GetZoneBiasNow(FTimeZones[zone]));
        StoreUseLocal(false);
        FUseGMT = false;
        RefreshNow();
    } else if (!UseLocal()) {
        SwitchToLocalZone();
    } else {
        // Already local: no zone, that is the local clock.
        RefreshNow();
    }
}

void TKrvTimeStatusLabel::SetKeyName(const QString &value)
{
    // The same name again does nothing, so the zone is not reset or re-read.
    if (value == KeyName())
        return;
    ShowZone(FindZoneByKeyName(FTimeZones, value));
}

void TKrvTimeStatusLabel::SetDisplayName(const QString &value)
{
    if (value == DisplayName())
        return;
    ShowZone(FindZoneByDisplayName(FTimeZones, value));
}

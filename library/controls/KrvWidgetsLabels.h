#pragma once
// The library's labels: a base label that follows the UI control's hot-tracking colours and can
// draw raised or sunken text, the plain label of the forms, a link label, a label that shows one
// date-time in one of ten text forms, and the live clock (local time, UTC or a chosen zone) that
// the shared timer pool refreshes.
//
//   TKrvTimeStatusLabel clock(form);
//   clock.SetFormatType(dtfRFC822);
//   clock.SetKeyName(QStringLiteral("W. Europe Standard Time")); // "26 Mar 23 03:00:00 (+0200)"
//
// What a label shows is computed by free functions (DateTimeLabelText, TimeStatusMoment), so the
// texts can be checked without a widget.

#include "KrvCalendarDate.h"
#include "KrvCalendarTimeZones.h"
#include "KrvWidgetsUICtrls.h"

#include <QLabel>
#include <QPointer>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QTimer;
class TKrvFormatter;

enum TKrvLabelStyle : std::uint8_t { klsNormal, klsRaised, klsSunken };

enum TKrvUrlType : std::uint8_t {
    urlHTTP,
    urlHTTPS,
    urlMailTo,
    urlFTP,
    urlNews,
    urlNNTP,
    urlTelnet,
    urlFile,
    urlCustom,
    urlCustomPrefix
};

// ---------------------------------------------------------------------------------------------
// Timer pool: one platform timer shared by every live clock.

class TKrvTimerEvent {
public:
    using TNotifyEvent = std::function<void(TKrvTimerEvent *sender)>;

    void FireTimerEvent()
    {
        if (OnFireTimerEvent)
            OnFireTimerEvent(this);
    }

    TNotifyEvent OnFireTimerEvent;
};

// The wait in milliseconds before the next tick when the clock reads `millisecond` into its second:
// the interval, cut short so that a tick falls just after the next whole second. A clock showing
// seconds then turns over with the second instead of up to one interval late, and a tick that
// came a hair early (still in the old second) is followed at once by one in the new second.
int TimerPoolDelay(int interval, int millisecond);

class TKrvTimerPool : public TKrvBaseClass {
public:
    // Inactive, with an empty list and an interval of 200 milliseconds.
    TKrvTimerPool();
    ~TKrvTimerPool() override;

    bool Active() const { return FActive; }
    void SetActive(bool value);
    int Interval() const { return FInterval; }
    // Values below 1 are taken as 1.
    void SetInterval(int value);

    void AddTimerEvent(TKrvTimerEvent *event);
    // Removes the first occurrence; unknown events are ignored.
    void RemoveTimerEvent(TKrvTimerEvent *event);
    int TimerEventCount() const { return static_cast<int>(FControlList.size()); }

    // Fires the events of the list in list order. An event removed by an earlier one (its clock
    // destroyed during the tick) is not fired.
    void FireTimerEvents();

    // The program's pool: null until the first clock adds its event, and freed again when the last
    // one removes it (after the current tick when that happens during one).
    static TKrvTimerPool *Shared();
    static void AddSharedEvent(TKrvTimerEvent *event);
    static void RemoveSharedEvent(TKrvTimerEvent *event);
    // The object name of the pool's platform timer (a child of the application object).
    static QString TimerObjectName();

private:
    void Schedule();
    void OnTimeout();
    // True when the pool freed itself at the end of the tick.
    bool Fire();

    bool FActive = false;
    QPointer<QTimer> FTimer;
    std::vector<TKrvTimerEvent *> FControlList;
    int FInterval = 200;
    bool FFiring = false;
    bool FInTimeout = false;
    bool FFreeAfterTick = false;
};

// ---------------------------------------------------------------------------------------------
// Texts of the date-time labels.

// The format of the four date-and-time types: the record's short or long date format, a blank and
// its short or long time format; "N/A" for the other types.
QString DateTimeLabelFormat(TKrvDateTimeFormatType formatType, const TFormatSettings &settings);
// What a date-time label shows for value by its format type, format and bias (minutes, UTC = local
// + bias). Dates outside the host's years 1..9999 are written like any other; a null value shows
// the object's null text.
QString DateTimeLabelText(TKrvDateTimeFormatType formatType, const QString &format, std::int32_t bias,
                          const TKrvDateTime &value, const TFormatSettings &settings);

// Zones a live clock can show besides those of its array.
inline constexpr int KrvClockLocal = -1; // the computer's local clock
inline constexpr int KrvClockUTC = -2;

// A live clock's reading: the time it shows and the bias that goes with it.
struct TKrvClockMoment {
    TDateTime Time = 0;
    std::int32_t Bias = 0;
};
// Now for a clock showing zones[zone], KrvClockUTC or KrvClockLocal (also for an index outside
// the array). Every reading goes through the library's local clock.
TKrvClockMoment TimeStatusMoment(int zone, const TKrvTimeZoneArray &zones);

// ---------------------------------------------------------------------------------------------
// Labels.

class TKrvBaseLabel : public QLabel, public IKrvComponent {
    Q_OBJECT
public:
    explicit TKrvBaseLabel(QWidget *parent = nullptr);
    ~TKrvBaseLabel() override;

    TKrvUICtrl *UICtrl() const { return FUICtrl; }
    virtual void SetUICtrl(TKrvUICtrl *value);
    TKrvFormatter *GetFormatter() const { return FFormatter; }
    virtual void SetFormatter(TKrvFormatter *value);
    TKrvLabelStyle LabelStyle() const { return FLabelStyle; }
    void SetLabelStyle(TKrvLabelStyle value);
    // Edges; setting one moves the label.
    int Right() const { return x() + width(); }
    void SetRight(int value) { move(value - width(), y()); }
    int Bottom() const { return y() + height(); }
    void SetBottom(int value) { move(x(), value - height()); }
    QString Version() const { return KrvVersionText(); }

    void ComponentDestroyed(QObject *sender) override;
    void ComponentChanged(QObject *sender) override;
    QString ComponentVersion() const override { return Version(); }

    // An empty caption measures as a single blank, so an empty label keeps a line's height.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    virtual void UpdateFormat() {}
    virtual void UpdateCaption() {}
    // The formatter went away; its link is already cleared.
    virtual void FormatterDestroyed();

    void paintEvent(QPaintEvent *event) override;
    void enterEvent(QEnterEvent *event) override;
    void leaveEvent(QEvent *event) override;

private:
    TKrvNotifierLink<TKrvUICtrl, TKrvBaseLabel> FUICtrl{this};
    TKrvNotifierLink<TKrvFormatter, TKrvBaseLabel> FFormatter{this};
    TKrvLabelStyle FLabelStyle = klsNormal;
    bool FHot = false;
    QColor FHoldFontColor;
    bool FHoldUnderline = false;
};

class TKrvLabel : public TKrvBaseLabel {
    Q_OBJECT
public:
    explicit TKrvLabel(QWidget *parent = nullptr);

    QString Caption() const { return text(); }
    // With AutoSize the label takes the size of its caption.
    void SetCaption(const QString &value);
    bool AutoSize() const { return FAutoSize; }
    void SetAutoSize(bool value);

private:
    bool FAutoSize = true;
};

// The address a link label opens for url, or the empty text when it opens nothing: an empty
// address, or one whose result is not a well-formed address of the kinds a link label is for
// (web, mail, FTP, news, telnet or file address). A file address of a program or of a desktop
// launcher is refused too, so that a link never starts a command.
QString KrvUrlTarget(TKrvUrlType urlType, const QString &url, const QString &customPrefix = QString());

class TKrvUrlLabel : public TKrvLabel {
    Q_OBJECT
public:
    explicit TKrvUrlLabel(QWidget *parent = nullptr);

    QString URL() const { return FUrl; }
    void SetURL(const QString &value) { FUrl = value; }
    bool SingleClick() const { return FSingleClick; }
    void SetSingleClick(bool value) { FSingleClick = value; }
    TKrvUrlType URLType() const { return FUrlType; }
    void SetURLType(TKrvUrlType value) { FUrlType = value; }
    QString CustomPrefix() const { return FCustomPrefix; }
    void SetCustomPrefix(const QString &value) { FCustomPrefix = value; }

    // Hands KrvUrlTarget's address to the desktop's default action; false when there is none or
    // the desktop reports a failure.
    bool OpenURL();

protected:
    void mouseReleaseEvent(QMouseEvent *event) override;
    void mouseDoubleClickEvent(QMouseEvent *event) override;

private:
    QString FUrl;
    bool FSingleClick = true;
    TKrvUrlType FUrlType = urlHTTP;
    QString FCustomPrefix;
};

class TKrvDateTimeLabel : public TKrvBaseLabel {
    Q_OBJECT
public:
    // Now, in the short date and long time form, with the computer's bias.
    explicit TKrvDateTimeLabel(QWidget *parent = nullptr);
    ~TKrvDateTimeLabel() override;

    TKrvFormatter *Formatter() const { return GetFormatter(); }
    void SetFormatter(TKrvFormatter *value) override;
    bool StoreValue() const { return FStoreValue; }
    void SetStoreValue(bool value) { FStoreValue = value; }
    TKrvYMDHMSSection *AsYMDHMS() const { return FYMDHMSSection.get(); }
    const TKrvDateTime *DateTime() const { return FDateTime.get(); }

    std::int32_t Bias() const { return FBias; }
    // Also clears UseLocal.
    void SetBias(std::int32_t value);
    bool UseLocal() const { return FUseLocal; }
    // True takes the computer's current bias.
    virtual void SetUseLocal(bool value);
    TKrvDateTimeFormatType FormatType() const { return FFormatType; }
    // Switching to one of the custom types shows "N/A" until a format is assigned.
    void SetFormatType(TKrvDateTimeFormatType value);
    QString Format() const { return FFormat; }
    // Ignored unless the format type is dtfCustom or dtfCustomRFC822.
    void SetFormat(const QString &value);

    TKrvRefDateTime AsRefDateTime() const { return FDateTime->AsRefDateTime(); }
    void SetAsRefDateTime(TKrvRefDateTime value) { FDateTime->SetAsRefDateTime(value); }
    TKrvRefDate AsRefDate() const { return FDateTime->AsRefDate(); }
    void SetAsRefDate(TKrvRefDate value) { FDateTime->SetAsRefDate(value); }
    double AsTimeFloat() const { return FDateTime->AsTime(); }
    void SetAsTimeFloat(double value) { FDateTime->SetAsTime(value); }
    QString AsString() const { return FDateTime->AsString(); }
    void SetAsString(const QString &value) { FDateTime->SetAsString(value); }
    TDateTime AsDateTime() const { return FDateTime->AsDateTime(); }
    void SetAsDateTime(TDateTime value) { FDateTime->SetAsDateTime(value); }
    TKrvHMS AsHMS() const { return FDateTime->AsHMS(); }
    TKrvYMD AsYMD() const { return FDateTime->AsYMD(); }
    void AssignDateTime(TDateTime value) { FDateTime->AssignDateTime(value); }
    void AssignYMDHMS(const TKrvYMD &ymd, const TKrvHMS &hms) { FDateTime->AssignYMDHMS(ymd, hms); }
    // The text shown.
    QString Caption() const { return text(); }

    bool IsBiasStored() const { return !FUseLocal; }
    bool IsFormatStored() const { return FFormatType == dtfCustom || FFormatType == dtfCustomRFC822; }
    bool IsAsRefDateTimeStored() const { return FStoreValue; }
    // While set, a change of the section is not passed on (the state of a form being read).
    bool Loading() const { return FLoading; }
    void SetLoading(bool value) { FLoading = value; }

protected:
    void UpdateFormat() override;
    void UpdateCaption() override;
    void FormatterDestroyed() override;
    const TFormatSettings &Settings() const;
    // For the clock: the bias without leaving the local mode.
    void StoreBias(std::int32_t value) { FBias = value; }
    void StoreUseLocal(bool value) { FUseLocal = value; }

private:
    std::unique_ptr<TKrvDateTime> FDateTime;
    std::unique_ptr<TKrvYMDHMSSection> FYMDHMSSection;
    std::int32_t FBias = 0;
    QString FFormat;
    // The format assigned to a custom type; empty until one is.
    QString FCustomFormat;
    TKrvDateTimeFormatType FFormatType = dtfShortDateLongTime;
    bool FStoreValue = true;
    bool FUseLocal = true;
    bool FLoading = false;
};

class TKrvTimeStatusLabel : public TKrvDateTimeLabel {
    Q_OBJECT
public:
    // The computer's local clock, running; the zone database is read now, once.
    explicit TKrvTimeStatusLabel(QWidget *parent = nullptr);
    ~TKrvTimeStatusLabel() override;

    // False freezes the clock at the last time shown and takes it out of the shared pool (the pool
    // and its timer go with the last clock); true shows now and ticks again.
    bool Active() const { return FActive; }
    void SetActive(bool value);
    bool UseGMT() const { return FUseGMT; }
    // True shows UTC; false the computer's zone.
    void SetUseGMT(bool value);
    // True shows the computer's zone; false UTC.
    void SetUseLocal(bool value) override;
    // The shown zone's names, empty for the local clock and UTC. Writing a different name shows
    // that zone; an unknown one returns to the computer's zone.
    QString KeyName() const;
    void SetKeyName(const QString &value);
    QString DisplayName() const;
    void SetDisplayName(const QString &value);

    // The shown zone: an index into TimeZones(), KrvClockLocal or KrvClockUTC.
    int CurrentZone() const { return FCurrItem; }
    const TKrvTimeZoneArray &TimeZones() const { return FTimeZones; }
    // One tick of the pool: reads the clock for the mode and shows it, unless inactive.
    void Tick();

private:
    void ShowZone(int zone);
    void SwitchToUTC();
    void SwitchToLocalZone();
    void RefreshNow();

    TKrvTimeZoneArray FTimeZones;
    int FCurrItem = KrvClockLocal;
    bool FActive = true;
    std::unique_ptr<TKrvTimerEvent> FTimerEvent;
    bool FUseGMT = false;
};

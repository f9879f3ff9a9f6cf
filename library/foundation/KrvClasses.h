#pragma once
// Roots of the library's objects and the small observer mechanism that ties them together
// without ownership: an object tells its listeners when it changes and when it goes away, so a
// listener can recompute, or drop a reference before it dangles.

#include "KrvGlobals.h"

#include <QObject>
#include <QString>
#include <functional>
#include <vector>

// Root of plain library objects (string tables, formatters, year and date objects …).
//
// C++ does not dispatch virtual calls to a subclass while the base is being constructed, so the
// "construct, then Reset" step is the most-derived class's job: every concrete class calls its own
// Reset() at the end of its constructor. Likewise the destruction notice is sent from this
// destructor, when the subclass parts are already gone: listeners may compare the pointer with the
// ones they hold, and must not call into it.
class TKrvBaseClass {
public:
    TKrvBaseClass() = default;
    virtual ~TKrvBaseClass();
    TKrvBaseClass(const TKrvBaseClass &) = delete;
    TKrvBaseClass &operator=(const TKrvBaseClass &) = delete;

    // Ignored for null and for a listener already registered; otherwise appended.
    void RegisterForNotification(TKrvBaseClass *listener);
    // Ignored for null and for an unknown listener.
    void UnregisterForNotification(TKrvBaseClass *listener);
    bool HasListener(const TKrvBaseClass *listener) const;
    int ListenerCount() const { return static_cast<int>(FNotificationList.size()); }

    virtual void Reset() {}
    QString Version() const;

protected:
    virtual void NotifierDestroyed(TKrvBaseClass *sender) { (void)sender; }
    virtual void NotifierChanged(TKrvBaseClass *sender) { (void)sender; }
    // Tells every listener, in registration order, that this object changed.
    void BroadcastChange();

private:
    // Listeners, in registration order, without duplicates.
    std::vector<TKrvBaseClass *> FNotificationList;
    // The objects this one listens to; a listener that dies first leaves none of them dangling.
    std::vector<TKrvBaseClass *> FNotifiers;
};

// A listener's non-owning link to an object it listens to: a TKrvBaseClass, or a
// TKrvBaseComponent with any QObject as the listener. Set unregisters from the old target and
// registers with the new one, the link unregisters when it goes, and Forget drops the target on its
// destruction notice without calling into the dying object.
//
//     TKrvNotifierLink<TKrvDateFormatter, TKrvYear> FDateFormatter{this};
//     void TKrvYear::NotifierDestroyed(TKrvBaseClass *sender)
//     {
//         if (FDateFormatter.Forget(sender))
//             Recalculate();
//     }
template <class T, class Listener>
class TKrvNotifierLink {
public:
    explicit TKrvNotifierLink(Listener *listener) noexcept
        : FListener(listener)
    {
    }
    ~TKrvNotifierLink()
    {
        if (FTarget)
            FTarget->UnregisterForNotification(FListener);
    }
    TKrvNotifierLink(const TKrvNotifierLink &) = delete;
    TKrvNotifierLink &operator=(const TKrvNotifierLink &) = delete;

    T *get() const noexcept { return FTarget; }
    operator T *() const noexcept { return FTarget; }
    T *operator->() const noexcept { return FTarget; }

    // False, doing nothing, when value is already the target.
    bool Set(T *value)
    {
        if (value == FTarget)
            return false;
        if (FTarget)
            FTarget->UnregisterForNotification(FListener);
        FTarget = value;
        if (FTarget)
            FTarget->RegisterForNotification(FListener);
        return true;
    }

    // True, and the link cleared, when sender (the base pointer a destruction notice carries) is
    // the target. The target is converted to the sender's type rather than both to void *, so a
    // base that does not sit at offset 0 still compares right.
    template <class Sender>
    bool Forget(const Sender *sender) noexcept
    {
        if (!FTarget || static_cast<const Sender *>(FTarget) != sender)
            return false;
        FTarget = nullptr;
        return true;
    }

private:
    Listener *FListener;
    T *FTarget = nullptr;
};

// The listener side of components.
class IKrvComponent {
public:
    virtual ~IKrvComponent() = default;
    virtual void ComponentDestroyed(QObject *sender) = 0;
    virtual void ComponentChanged(QObject *sender) = 0;
    virtual QString ComponentVersion() const = 0;
};

// Root of components that live on a form or in the data module. The owner is the QObject parent,
// which destroys its children; the name is the object name.
class TKrvBaseComponent : public QObject, public IKrvComponent {
    Q_OBJECT
public:
    explicit TKrvBaseComponent(QObject *owner = nullptr);
    ~TKrvBaseComponent() override;

    // Any QObject may register; only those that implement IKrvComponent hear the notices.
    void RegisterForNotification(QObject *listener);
    void UnregisterForNotification(QObject *listener);
    int ListenerCount() const { return static_cast<int>(FNotificationList.size()); }

    virtual void Reset() {}
    QString Version() const { return ::KrvVersionText(); }

    // True while settings are being loaded from a stored form: setters store but notify nobody.
    bool Loading() const { return FLoading; }
    void SetLoading(bool value) { FLoading = value; }

    void ComponentDestroyed(QObject *sender) override { NotifierDestroyed(sender); }
    void ComponentChanged(QObject *sender) override { NotifierChanged(sender); }
    QString ComponentVersion() const override { return Version(); }

protected:
    virtual void NotifierDestroyed(QObject *sender) { (void)sender; }
    virtual void NotifierChanged(QObject *sender) { (void)sender; }
    void BroadcastChange();

private:
    std::vector<QObject *> FNotificationList;
    bool FLoading = false;
};

// Root of sections: small groups of settings a component publishes. A section forwards its
// settings to the object it wraps and reports each change through OnChange while active.
class TKrvBaseSection {
public:
    using TNotifyEvent = std::function<void(TKrvBaseSection *sender)>;

    TKrvBaseSection() = default;
    virtual ~TKrvBaseSection() = default;
    TKrvBaseSection(const TKrvBaseSection &) = delete;
    TKrvBaseSection &operator=(const TKrvBaseSection &) = delete;

    bool Active() const { return FActive; }
    virtual void SetActive(bool value);

    // True when every wrapped setting equals its default. Writing True resets; False does nothing.
    virtual bool GetAllDefaults() const { return true; }
    virtual void SetAllDefaults(bool value);
    bool AllDefaults() const { return GetAllDefaults(); }

    virtual void Reset() {}

    TNotifyEvent OnChange;

protected:
    // Subclass setters call this after a real change.
    void Changed();

private:
    bool FActive = true;
};

/*
 * Implements the observer links declared with these classes. TKrvBaseClass keeps the link on both
 * sides: the notifier's FNotificationList and the listener's FNotifiers, so whichever dies first
 * removes itself from the other. TKrvBaseComponent keeps only its own list of QObjects and uses
 * each listener's destroyed signal to drop it. Broadcasts walk a copy and check membership again
 * before each call, so a callback may unregister listeners. Sections report through OnChange.
 */
#include "KrvClasses.h"

#include "KrvGlobals.h"

#include <algorithm>

namespace {
// Linear search by pointer identity.
template <typename T>
bool Contains(const std::vector<T *> &list, const T *item)
{
    return std::find(list.begin(), list.end(), item) != list.end();
}

// Erases every matching entry, though registration never lets a duplicate in.
template <typename T>
void Remove(std::vector<T *> &list, const T *item)
{
    list.erase(std::remove(list.begin(), list.end(), item), list.end());
}
} // namespace

TKrvBaseClass::~TKrvBaseClass()
{
    // A listener may unregister, or register others, while it hears the notice: walk a copy and
    // skip any that left in the meantime.
    const std::vector<TKrvBaseClass *> listeners = FNotificationList;
    for (TKrvBaseClass *listener : listeners) {
        if (!Contains(FNotificationList, listener))
            continue;
        // The reverse link is dropped before the notice, so during its callback the listener no
        // longer lists this object among those it hears.
        Remove(listener->FNotifiers, this);
        listener->NotifierDestroyed(this);
    }
    FNotificationList.clear();
    // This object also stops listening to every notifier it had registered with, so none of them
    // keeps a dangling pointer to it.
    for (TKrvBaseClass *notifier : FNotifiers)
        Remove(notifier->FNotificationList, this);
}

void TKrvBaseClass::RegisterForNotification(TKrvBaseClass *listener)
{
    if (!listener || Contains(FNotificationList, listener))
        return;
    FNotificationList.push_back(listener);
    // Records the reverse link that both destructors rely on.
    listener->FNotifiers.push_back(this);
}

void TKrvBaseClass::UnregisterForNotification(TKrvBaseClass *listener)
{
    if (!listener || !Contains(FNotificationList, listener))
        return;
    Remove(FNotificationList, listener);
    Remove(listener->FNotifiers, this);
}

bool TKrvBaseClass::HasListener(const TKrvBaseClass *listener) const
{
    return Contains(FNotificationList, listener);
}

QString TKrvBaseClass::Version() const
{
    return KrvVersionText();
}

void TKrvBaseClass::BroadcastChange()
{
    const std::vector<TKrvBaseClass *> listeners = FNotificationList;
    for (TKrvBaseClass *listener : listeners) {
        if (Contains(FNotificationList, listener))
            listener->NotifierChanged(this);
    }
}

TKrvBaseComponent::TKrvBaseComponent(QObject *owner)
    : QObject(owner)
{
}

TKrvBaseComponent::~TKrvBaseComponent()
{
    const std::vector<QObject *> listeners = FNotificationList;
    FNotificationList.clear();
    for (QObject *listener : listeners) {
        // With a null slot this cuts every connection from the listener's destroyed signal to this
        // object, which includes the lambda made at registration.
        disconnect(listener, &QObject::destroyed, this, nullptr);
        // Listeners that do not implement IKrvComponent stay registered but receive no notice.
        if (auto *component = dynamic_cast<IKrvComponent *>(listener))
            component->ComponentDestroyed(this);
    }
}

void TKrvBaseComponent::RegisterForNotification(QObject *listener)
{
    if (!listener || Contains(FNotificationList, listener))
        return;
    FNotificationList.push_back(listener);
    // A listener that is destroyed first must not stay behind as a dangling entry.
    connect(listener, &QObject::destroyed, this, [this](QObject *gone) { Remove(FNotificationList, gone); });
}

void TKrvBaseComponent::UnregisterForNotification(QObject *listener)
{
    if (!listener || !Contains(FNotificationList, listener))
        return;
    Remove(FNotificationList, listener);
    disconnect(listener, &QObject::destroyed, this, nullptr);
}

void TKrvBaseComponent::BroadcastChange()
{
    const std::vector<QObject *> listeners = FNotificationList;
    for (QObject *listener : listeners) {
        if (!Contains(FNotificationList, listener))
            continue;
        if (auto *component = dynamic_cast<IKrvComponent *>(listener))
            component->ComponentChanged(this);
    }
}

void TKrvBaseSection::SetActive(bool value)
{
    if (value == FActive)
        return;
    FActive = value;
    // Fires on both activation and deactivation, unlike Changed, which stays silent while
    // inactive.
    if (OnChange)
        OnChange(this);
}

void TKrvBaseSection::SetAllDefaults(bool value)
{
    if (value)
        Reset();
}

void TKrvBaseSection::Changed()
{
    if (FActive && OnChange)
        OnChange(this);
}

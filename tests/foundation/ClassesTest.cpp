/*
 * These tests pin down the change notices shared by the library's base classes. A notifier keeps a
 * list of listeners, BroadcastChange calls NotifierChanged on each one, and a notifier that is
 * destroyed calls NotifierDestroyed on each one. A listener that is destroyed first must leave no
 * entry behind. TKrvNotifierLink holds one such registration: Set moves it to another notifier and
 * Forget clears it when that notifier dies. TKrvBaseSection is tested for its defaults, Reset,
 * OnChange and the Active switch that holds notices back.
 */
#include "KrvClasses.h"

#include <gtest/gtest.h>
#include <memory>

namespace {

// A notifier with one setting, as formatters and years are.
class Source : public TKrvBaseClass {
public:
    void SetValue(int v)
    {
        // Returning early on an equal value is what lets the test expect no notice for a repeated
        // SetValue.
        if (v == FValue)
            return;
        FValue = v;
        BroadcastChange();
    }

private:
    int FValue = 0;
};

// A listener that holds a link to a source, as a date object holds its formatter.
class Holder : public TKrvBaseClass {
public:
    // Unregisters from the old source before it takes the new one, so a holder is never listed
    // with two sources. An equal pointer returns at once, so it adds no second registration.
    void SetSource(Source *s)
    {
        if (s == FSource)
            return;
        if (FSource)
            FSource->UnregisterForNotification(this);
        FSource = s;
        if (FSource)
            FSource->RegisterForNotification(this);
    }
    Source *GetSource() const { return FSource; }
    int changes = 0;
    int destroyed = 0;
    // Runs after every change notice from any sender, so a test can act in the middle of a
    // broadcast.
    std::function<void()> onChange;

protected:
    // Only notices from the current source are counted, while onChange runs for every sender.
    void NotifierChanged(TKrvBaseClass *sender) override
    {
        if (sender == FSource)
            ++changes;
        if (onChange)
            onChange();
    }
    // Every destruction notice is counted. The link is cleared only when the source being
    // destroyed is the current one, so that a later SetSource does not unregister from a dead
    // object.
    void NotifierDestroyed(TKrvBaseClass *sender) override
    {
        ++destroyed;
        if (sender == FSource)
            FSource = nullptr;
    }

private:
    Source *FSource = nullptr;
};

} // namespace

// h is registered once through SetSource and again directly, and nullptr is registered too. The
// count must stay 1, and the values 1, 1, 2 must give two notices, not four.
TEST(BaseClass, ListenerRegisteredTwiceHearsOncePerChange)
{
    Source s;
    Holder h;
    h.SetSource(&s);
    s.RegisterForNotification(&h);
    s.RegisterForNotification(nullptr);
    EXPECT_EQ(s.ListenerCount(), 1);
    s.SetValue(1);
    s.SetValue(1); // equal value: no notice
    s.SetValue(2);
    EXPECT_EQ(h.changes, 2);
}

TEST(BaseClass, UnregisteringUnknownOrNullChangesNothing)
{
    Source s;
    Holder a, b;
    s.RegisterForNotification(&a);
    // Neither b, which was never registered, nor nullptr may remove a's entry.
    s.UnregisterForNotification(&b);
    s.UnregisterForNotification(nullptr);
    EXPECT_TRUE(s.HasListener(&a));
    s.UnregisterForNotification(&a);
    EXPECT_EQ(s.ListenerCount(), 0);
}

TEST(BaseClass, DestroyedSourceClearsTheLinkOfItsListeners)
{
    Holder h1, h2;
    {
        Source s;
        // Leaving the block destroys s, which must notify both holders so that each one clears its
        // pointer.
        h1.SetSource(&s);
        h2.SetSource(&s);
    }
    EXPECT_EQ(h1.GetSource(), nullptr);
    EXPECT_EQ(h2.GetSource(), nullptr);
    EXPECT_EQ(h1.destroyed, 1);
    h1.SetSource(nullptr); // must not touch the destroyed source
}

TEST(BaseClass, ListenerDestroyedFirstLeavesNoDanglingEntry)
{
    Source s;
    {
        Holder h;
        h.SetSource(&s);
        // Holder has no destructor of its own, so removing its twice-made entry when it dies is
        // left to the base class.
        s.RegisterForNotification(&h);
    }
    EXPECT_EQ(s.ListenerCount(), 0);
    s.SetValue(5); // the sanitizer pass would catch a call into the dead listener
}

TEST(BaseClass, ListenerMayUnregisterAnotherDuringABroadcast)
{
    Source s;
    Holder first, second;
    first.SetSource(&s);
    second.SetSource(&s);
    // first is registered before second, so it is notified first and unregisters second during the
    // same broadcast. second must then get no notice at all.
    first.onChange = [&] { second.SetSource(nullptr); };
    s.SetValue(1);
    EXPECT_EQ(first.changes, 1);
    EXPECT_EQ(second.changes, 0);
}

TEST(BaseClass, VersionText)
{
    Source s;
    EXPECT_EQ(s.Version(), QStringLiteral("1.0.0 (Beta 12)"));
}

namespace {

// The component kind of notifier, with QObject senders. Touch broadcasts without any check for a
// change.
class Comp : public TKrvBaseComponent {
public:
    using TKrvBaseComponent::TKrvBaseComponent;
    void Touch() { BroadcastChange(); }
    int changes = 0;
    int destroyed = 0;

protected:
    void NotifierChanged(QObject *) override { ++changes; }
    void NotifierDestroyed(QObject *) override { ++destroyed; }
};

} // namespace

TEST(BaseComponent, OnlyKrvComponentsHearNoticesAndOwnerFreesChildren)
{
    QObject owner;
    auto *source = new Comp(&owner);
    auto *listener = new Comp(&owner);
    QObject plain;
    source->RegisterForNotification(listener);
    // The repeated registration of listener, like the one in the Source tests, adds no entry. The
    // plain QObject does add one, which gives the count of 2.
    source->RegisterForNotification(listener);
    source->RegisterForNotification(&plain); // kept, but never called: it is no IKrvComponent
    EXPECT_EQ(source->ListenerCount(), 2);
    source->Touch();
    EXPECT_EQ(listener->changes, 1);
    EXPECT_EQ(source->Version(), QStringLiteral("1.0.0 (Beta 12)"));

    // transient has no parent, so only the explicit delete frees it, and its death must remove its
    // entry.
    auto *transient = new Comp;
    source->RegisterForNotification(transient);
    delete transient;
    EXPECT_EQ(source->ListenerCount(), 2);

    delete source;
    EXPECT_EQ(listener->destroyed, 1);
    // Deleting source takes it out of owner's children, which leaves only listener.
    EXPECT_EQ(owner.children().size(), 1);
}

namespace {

// A section wrapping one integer setting with default 7.
class IntSection : public TKrvBaseSection {
public:
    // The default 7 is written out three times: here, in GetAllDefaults and in Reset.
    int value = 7;
    void SetValue(int v)
    {
        if (v == value)
            return;
        value = v;
        Changed();
    }
    // AllDefaults holds only when the base sections and this value are all at their defaults.
    bool GetAllDefaults() const override { return TKrvBaseSection::GetAllDefaults() && value == 7; }
    void Reset() override
    {
        value = 7;
        // Changed is called even when value was already 7.
        Changed();
    }
};

} // namespace

TEST(BaseSection, AllDefaultsAndActive)
{
    IntSection s;
    int fired = 0;
    s.OnChange = [&](TKrvBaseSection *sender) {
        EXPECT_EQ(sender, &s);
        ++fired;
    };
    EXPECT_TRUE(s.AllDefaults());
    s.SetValue(3);
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(s.AllDefaults());

    // Turning defaults off touches no value and fires nothing; turning them on calls Reset, which
    // fires once.
    s.SetAllDefaults(false);
    EXPECT_EQ(s.value, 3);
    EXPECT_EQ(fired, 1);

    s.SetAllDefaults(true);
    EXPECT_EQ(s.value, 7);
    EXPECT_EQ(fired, 2);

    s.SetActive(false);
    // fired is captured after SetActive(false), because the test does not fix whether switching
    // off fires.
    const int afterSwitchOff = fired;
    s.SetValue(9);
    EXPECT_EQ(s.value, 9);
    EXPECT_EQ(fired, afterSwitchOff);
    // A change made while inactive shows no notice until the section is switched on again, and
    // then fires once. A second SetActive(true) fires nothing.
    s.SetActive(true);
    EXPECT_EQ(fired, afterSwitchOff + 1);
    s.SetActive(true);
    EXPECT_EQ(fired, afterSwitchOff + 1);
}

namespace {

// A listener that holds its source through the link template, as years and dates hold formatters.
class LinkHolder : public TKrvBaseClass {
public:
    // The link is given its owner at construction and registers it only when Set is called.
    TKrvNotifierLink<Source, LinkHolder> source{this};
    int changes = 0;
    int forgotten = 0;

protected:
    void NotifierChanged(TKrvBaseClass *sender) override
    {
        if (sender == source)
            ++changes;
    }
    void NotifierDestroyed(TKrvBaseClass *sender) override
    {
        // Forget returns true and clears the link only when sender is the linked notifier.
        if (source.Forget(sender))
            ++forgotten;
    }
};

// A component listener of the same kind: the calculator and the check controls hold links so.
class LinkComp : public TKrvBaseComponent {
public:
    using TKrvBaseComponent::TKrvBaseComponent;
    TKrvNotifierLink<Comp, LinkComp> source{this};
    int forgotten = 0;

protected:
    void NotifierDestroyed(QObject *sender) override
    {
        // Forget also takes a QObject sender, matching the component form of the notice.
        if (source.Forget(sender))
            ++forgotten;
    }
};

} // namespace

TEST(NotifierLink, SetRegistersAndReSetMovesTheRegistration)
{
    Source a, b;
    LinkHolder h;
    // Set returns true only when the link changes: Set with the same pointer returns false, and
    // Set(nullptr) returns true once and then false.
    EXPECT_TRUE(h.source.Set(&a));
    EXPECT_FALSE(h.source.Set(&a));
    EXPECT_EQ(a.ListenerCount(), 1);
    a.SetValue(1);
    EXPECT_EQ(h.changes, 1);

    EXPECT_TRUE(h.source.Set(&b));
    EXPECT_EQ(h.source.get(), &b);
    EXPECT_FALSE(a.HasListener(&h));
    EXPECT_TRUE(b.HasListener(&h));
    a.SetValue(2);
    b.SetValue(2);
    EXPECT_EQ(h.changes, 2);

    EXPECT_TRUE(h.source.Set(nullptr));
    EXPECT_EQ(b.ListenerCount(), 0);
    EXPECT_FALSE(h.source.Set(nullptr));
}

TEST(NotifierLink, ListenerDestroyedFirstUnregisters)
{
    Source s;
    {
        LinkHolder h;
        // LinkHolder defines no destructor, so the link or the base must unregister when h dies.
        h.source.Set(&s);
    }
    EXPECT_EQ(s.ListenerCount(), 0);
    s.SetValue(3); // the sanitizer pass would catch a call into the dead listener

    Comp source;
    {
        LinkComp listener;
        listener.source.Set(&source);
        EXPECT_EQ(source.ListenerCount(), 1);
    }
    EXPECT_EQ(source.ListenerCount(), 0);
    source.Touch();
}

TEST(NotifierLink, NotifierDestroyedFirstIsForgotten)
{
    LinkHolder h;
    Source other;
    {
        Source s;
        h.source.Set(&s);
    }
    EXPECT_EQ(h.source.get(), nullptr);
    EXPECT_EQ(h.forgotten, 1);
    // A notice from some other source leaves the link alone.
    h.source.Set(&other);
    // h itself is not the linked notifier, so Forget must refuse it and keep other.
    EXPECT_FALSE(h.source.Forget(static_cast<const TKrvBaseClass *>(&h)));
    EXPECT_EQ(h.source.get(), &other);

    LinkComp listener;
    {
        Comp source;
        listener.source.Set(&source);
    }
    EXPECT_EQ(listener.source.get(), nullptr);
    EXPECT_EQ(listener.forgotten, 1);
    // After the destroyed source was forgotten the link is already null, so Set(nullptr) reports
    // no change.
    EXPECT_FALSE(listener.source.Set(nullptr)); // nothing left to unregister from
}

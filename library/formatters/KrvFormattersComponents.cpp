/*
 * Builds the component's seven sections and connects them. Each data section gets a
 * TKrvRecordSource that points at the format-settings section's record. Every section's OnChange
 * is routed into SectionChanged together with the matching component event. A format-settings
 * change first copies the record into each data section's CustomSettings, then reports like any
 * other section. Reports are dropped while loading or between BeginUpdate and EndUpdate.
 */
#include "KrvFormattersComponents.h"

TKrvFormatter::TKrvFormatter(QObject *owner)
    : TKrvBaseComponent(owner)
    , FFormatSettings(std::make_unique<TKrvFormatSettingsSection>())
    , FNullSettings(std::make_unique<TKrvNullSection>())
    , FIntegerSettings(std::make_unique<TKrvIntegerSection>())
    , FFloatSettings(std::make_unique<TKrvFloatSection>())
    , FCurrencySettings(std::make_unique<TKrvCurrencySection>())
    , FPercentSettings(std::make_unique<TKrvPercentSection>())
    , FDateSettings(std::make_unique<TKrvDateSection>())
{
    FFormatSettings->OnChange = [this](TKrvBaseSection *) { FormatSettingsChanged(); };
    FNullSettings->OnChange = [this](TKrvBaseSection *) { SectionChanged(OnNullSettingsChange); };
    // The event is passed as a member pointer and read only when the section changes, so handlers
    // assigned after construction are still raised.
    ConnectDataSection(FIntegerSettings.get(), &TKrvFormatter::OnIntegerSettingsChange);
    ConnectDataSection(FFloatSettings.get(), &TKrvFormatter::OnFloatSettingsChange);
    ConnectDataSection(FCurrencySettings.get(), &TKrvFormatter::OnCurrencySettingsChange);
    ConnectDataSection(FPercentSettings.get(), &TKrvFormatter::OnPercentSettingsChange);
    ConnectDataSection(FDateSettings.get(), &TKrvFormatter::OnDateSettingsChange);
}

TKrvFormatter::~TKrvFormatter()
{
    // Every handler is cleared before any section is freed, so no section reports into the
    // component while it is being torn down.
    OnChange = nullptr;
    const auto disconnect = [](TKrvBaseSection *section) { section->OnChange = nullptr; };
    for (TKrvDataSection *section : DataSections()) {
        disconnect(section);
        section->SetOnCustomFormatting(nullptr);
    }
    disconnect(FNullSettings.get());
    disconnect(FFormatSettings.get());
    // The reverse of the order of creation: the date section first, the format settings last.
    FDateSettings.reset();
    FPercentSettings.reset();
    FCurrencySettings.reset();
    FFloatSettings.reset();
    FIntegerSettings.reset();
    FNullSettings.reset();
    FFormatSettings.reset();
}

std::vector<TKrvDataSection *> TKrvFormatter::DataSections() const
{
    return {FIntegerSettings.get(), FFloatSettings.get(), FCurrencySettings.get(), FPercentSettings.get(),
            FDateSettings.get()};
}

void TKrvFormatter::ConnectDataSection(TKrvDataSection *section, TNotifyEvent TKrvFormatter::*event)
{
    // The source holds a pointer into FFormatSettings, which is reset only after every data
    // section.
    section->SetOnCustomFormatting(TKrvRecordSource{&FormatSettingsRecord()});
    section->OnChange = [this, event](TKrvBaseSection *) { SectionChanged(this->*event); };
}

void TKrvFormatter::SectionChanged(const TNotifyEvent &sectionEvent)
{
    // A dropped report is not queued: EndUpdate and Loaded call only BroadcastChange, never the
    // section events or OnChange.
    if (Loading() || FInUpdate)
        return;
    BroadcastChange();
    if (sectionEvent)
        sectionEvent(this);
    if (OnChange)
        OnChange(this);
}

void TKrvFormatter::FormatSettingsChanged()
{
    if (Loading() || FInUpdate)
        return;
    const TFormatSettings &record = FormatSettingsRecord();
    // A data section whose record differs reports its own change here, so its event fires before
    // OnFormatSettingsChange.
    for (TKrvDataSection *section : DataSections())
        section->SetCustomSettings(record);
    SectionChanged(OnFormatSettingsChange);
}

void TKrvFormatter::BeginUpdate()
{
    // A flag, not a counter: one EndUpdate ends any number of nested BeginUpdate calls.
    FInUpdate = true;
}

void TKrvFormatter::EndUpdate()
{
    FInUpdate = false;
    BroadcastChange();
}

void TKrvFormatter::Loaded()
{
    SetLoading(false);
    BroadcastChange();
}

// Every control family of the library on one window, with the kind of content the program shows,
// to look at the controls together: light or dark (--style dark), at any scale (QT_SCALE_FACTOR).
// --quit-after-show closes the window once it has been painted, for the smoke test.

#include "KrvCalendarTimeZones.h"
#include "KrvCalendarTools.h"
#include "KrvFormattersComponents.h"
#include "KrvFormattersDate.h"
#include "KrvWidgetsCalendars.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsComboBoxes.h"
#include "KrvWidgetsEditsDate.h"
#include "KrvWidgetsEditsDuration.h"
#include "KrvWidgetsEditsNumeric.h"
#include "KrvWidgetsGroupCtrls.h"
#include "KrvWidgetsLabels.h"
#include "KrvWidgetsLines.h"
#include "KrvWidgetsRadioButtons.h"
#include "KrvWidgetsRichEdits.h"
#include "KrvWidgetsSpinEdits.h"
#include "KrvWidgetsSpinEditsDate.h"
#include "KrvWidgetsUICtrls.h"

#include <QApplication>
#include <QDateTime>
#include <QGridLayout>
#include <QLabel>
#include <QPalette>
#include <QStyleFactory>
#include <QTabWidget>
#include <QTimer>
#include <QVBoxLayout>
#include <vector>

namespace {

// TDateTime counts days, so the offset in seconds becomes a fraction of a day: an offset of 7200
// seconds adds 7200 / 86400 ≈ 0.0833. The offset is the one in force now.
TDateTime LocalNow()
{
    return NowUTC() + QDateTime::currentDateTime().offsetFromUtc() / 86400.0;
}

// The dark look of the program's "Black" display style.
void UseDarkPalette(QApplication &app)
{
    // Fusion paints from the application palette, so the colours set below show up on every
    // widget.
    app.setStyle(QStyleFactory::create(QStringLiteral("Fusion")));
    const QColor window(0x25, 0x25, 0x26), base(0x1E, 0x1E, 0x1E), text(0xF0, 0xF0, 0xF0);
    // This constructor derives the other roles from the button and window colours; the roles set
    // next override some of them.
    QPalette p(QColor(0x3F, 0x3F, 0x46), window);
    p.setColor(QPalette::Base, base);
    p.setColor(QPalette::AlternateBase, window);
    p.setColor(QPalette::Text, text);
    p.setColor(QPalette::WindowText, text);
    p.setColor(QPalette::ButtonText, text);
    p.setColor(QPalette::Highlight, QColor(0x3E, 0x6D, 0xB5));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::PlaceholderText, QColor(0xA0, 0xA0, 0xA0));
    p.setColor(QPalette::Link, QColor(0x8A, 0xB4, 0xF8));
    // Disabled text in all three roles is grey, so disabled controls look dimmed on the dark
    // background.
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::WindowText, QPalette::ButtonText})
        p.setColor(QPalette::Disabled, role, QColor(0x80, 0x80, 0x80));
    app.setPalette(p);
}

// A labelled control sits with its caption label in a holder of its own, since the label is placed
// beside it by hand rather than by a layout.
template <typename Labeled>
Labeled *AddLabeled(QGridLayout *grid, int row, int column, const QString &caption, int width = 170)
{
    // The holder has no layout, so its minimum size below is what makes the grid reserve room for
    // its contents.
    auto *holder = new QWidget;
    auto *control = new Labeled(holder);
    control->EditLabel()->SetCaption(caption);
    const int labelHeight = control->EditLabel()->sizeHint().height();
    // The control starts below the caption's height plus LabelSpacing() and takes the requested
    // width.
    control->setGeometry(0, labelHeight + control->LabelSpacing(), width, control->sizeHint().height());
    // The minimum width is the larger of the requested width and RightIncl(), so the holder is
    // never narrower than asked.
    holder->setMinimumSize(std::max(width, control->RightIncl()), control->BottomIncl());
    grid->addWidget(holder, row, column, Qt::AlignTop | Qt::AlignLeft);
    return control;
}

// The caption is a QLabel stacked above the control with no margins and 3 pixels of spacing; the
// control is returned so calls can be chained on it.
template <typename Control>
Control *AddPlain(QGridLayout *grid, int row, int column, const QString &caption, Control *control)
{
    auto *box = new QWidget;
    auto *layout = new QVBoxLayout(box);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(3);
    layout->addWidget(new QLabel(caption));
    layout->addWidget(control);
    grid->addWidget(box, row, column, Qt::AlignTop);
    return control;
}

// The formatters and the UI control are declared before the tabs, so they are destroyed after the
// pages whose controls point at them.
struct Gallery {
    TKrvFormatter formatter;
    TKrvFormatter julianFormatter;
    TKrvUICtrl ui;
    QTabWidget tabs;
    // Set by EditsPage; the message hook checks it, as messages could arrive before the page
    // exists.
    QLabel *messages = nullptr;

    Gallery()
    {
        // Must be set before the pages are built, since the Julian calendar panel takes this
        // formatter.
        julianFormatter.DateSettings()->SetCalendarType(krvJulian);
        tabs.setWindowTitle(QStringLiteral("Kalendo Pro controls"));
        tabs.addTab(EditsPage(), QStringLiteral("Edits"));
        tabs.addTab(CalendarsPage(), QStringLiteral("Calendars"));
        tabs.addTab(LabelsPage(), QStringLiteral("Labels"));
        tabs.addTab(CombosPage(), QStringLiteral("Combo boxes"));
        tabs.addTab(ChoicesPage(), QStringLiteral("Choices"));
        // The hook captures this, which stays valid while the Gallery in main lives.
        SetEditMessageHook([this](QWidget *, const QString &message) {
            if (messages)
                messages->setText(message);
        });
    }

    // Gives an edit the shared formatter and UI control and returns it unchanged, so a creation
    // call can be wrapped and chained.
    template <typename Edit>
    Edit *Link(Edit *edit)
    {
        edit->SetFormatter(&formatter);
        edit->SetUICtrl(&ui);
        return edit;
    }

    QWidget *EditsPage()
    {
        auto *page = new QWidget;
        auto *outer = new QVBoxLayout(page);
        auto *grid = new QGridLayout;
        outer->addLayout(grid);
        // Today's Gregorian date as a reference date, shared by the start date and the read-only
        // field.
        const TKrvRefDate today = DateToRefDate(QDate::currentDate().year(), QDate::currentDate().month(),
                                                QDate::currentDate().day(), krvGregorian);

        Link(AddLabeled<TKrvLabeledEdit>(grid, 0, 0, QStringLiteral("Event name")))->SetText(QStringLiteral("Project review"));
        Link(AddLabeled<TKrvLabeledIntEdit>(grid, 0, 1, QStringLiteral("Days to add")))->SetValue(90);
        Link(AddLabeled<TKrvLabeledInt64Edit>(grid, 0, 2, QStringLiteral("Seconds since epoch")))->SetValue(1765622400);
        Link(AddLabeled<TKrvLabeledFloatEdit>(grid, 0, 3, QStringLiteral("Julian Day")))->SetValue(2461022.5);

        Link(AddLabeled<TKrvLabeledRefDateEdit>(grid, 1, 0, QStringLiteral("Start date")))->SetValue(today);
        auto *duration = Link(AddLabeled<TKrvLabeledDurationEdit>(grid, 1, 1, QStringLiteral("Duration")));
        duration->SetAsHours(50.5);
        auto *negative = Link(AddLabeled<TKrvLabeledIntEdit>(grid, 1, 2, QStringLiteral("Offset (days)")));
        negative->SetValue(-14);
        Link(AddLabeled<TKrvLabeledSpinEdit>(grid, 1, 3, QStringLiteral("Week number")))->SetValue(50);

        Link(AddLabeled<TKrvLabeledYearSpinEdit>(grid, 2, 0, QStringLiteral("Year")))->SetValue(2026);
        Link(AddPlain(grid, 2, 1, QStringLiteral("Year (plain)"), new TKrvYearEdit))->SetValue(1582);
        Link(AddPlain(grid, 2, 2, QStringLiteral("Time"), new TKrvTimeEdit))->SetValue(0.6875);
        auto *hex = Link(AddPlain(grid, 2, 3, QStringLiteral("Hex value"), new TKrvHexEdit));
        hex->SetValue(0xBEEF);

        Link(AddPlain(grid, 3, 0, QStringLiteral("Year spin"), new TKrvYearSpinEdit))->SetValue(1970);
        Link(AddPlain(grid, 3, 1, QStringLiteral("Spin edit"), new TKrvSpinEdit))->SetValue(7);
        auto *nullEdit = Link(AddPlain(grid, 3, 2, QStringLiteral("Null date"), new TKrvRefDateEdit));
        nullEdit->SetNull(true);
        auto *readOnly = Link(AddPlain(grid, 3, 3, QStringLiteral("Read-only date"), new TKrvRefDateEdit));
        readOnly->SetValue(today + 30);
        readOnly->SetReadOnly(true);

        // Day of the month, bounded 1 to 31 without forcing, holding a value past its upper bound.
        auto *bounded = Link(AddPlain(grid, 4, 0, QStringLiteral("Day (1–31), out of bounds"), new TKrvIntEdit));
        bounded->Bounds()->SetLower(1);
        bounded->Bounds()->SetUpper(31);
        bounded->Bounds()->SetForceBounds(false);
        bounded->Bounds()->SetActive(true);
        // With bounds active but not forced, 45 is kept although it exceeds the upper bound of 31.
        bounded->SetValue(45);
        auto *disabled = Link(AddPlain(grid, 4, 1, QStringLiteral("Disabled"), new TKrvFloatEdit));
        disabled->SetValue(3.25);
        disabled->setEnabled(false);
        auto *password = Link(AddPlain(grid, 4, 2, QStringLiteral("Password"), new TKrvEdit));
        password->SetPasswordChar(u'*');
        password->SetText(QStringLiteral("secret"));

        messages = new QLabel(QStringLiteral("Edit messages show here."));
        outer->addWidget(messages);
        outer->addStretch();
        return page;
    }

    QWidget *CalendarsPage()
    {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        auto *gregorian = new TKrvCalendarRDPanel;
        gregorian->SetFormatter(&formatter);
        gregorian->SetUICtrl(&ui);
        gregorian->Today();
        auto *julian = new TKrvCalendarRDPanel;
        julian->SetFormatter(&julianFormatter);
        julian->SetUICtrl(&ui);
        // The date is given in the Julian calendar, matching this panel's Julian formatter.
        julian->SetAsRefDate(DateToRefDate(1582, 10, 4, krvJulian));
        auto *iso = new TKrvCalendarPanel;
        // Without the UI control, whose calendar settings would decide the week layout.
        iso->SetFormatter(&formatter);
        iso->SetISOMode(true);
        iso->SetAsDateTime(LocalNow());
        // AddPlain returns the panel, so the minimum size lands on the panel and not on its
        // holder.
        AddPlain(grid, 0, 0, QStringLiteral("Gregorian, today"), gregorian)->setMinimumSize(260, 200);
        AddPlain(grid, 0, 1, QStringLiteral("Julian, October 1582"), julian)->setMinimumSize(260, 200);
        AddPlain(grid, 1, 0, QStringLiteral("ISO weeks"), iso)->setMinimumSize(260, 200);
        // Stretching the empty row and column after the content keeps the panels packed at the top
        // left.
        grid->setRowStretch(2, 1);
        grid->setColumnStretch(2, 1);
        return page;
    }

    QWidget *LabelsPage()
    {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        // One moment for all format rows, so they show the same instant in different forms.
        const TDateTime moment = LocalNow();
        int row = 0;
        const std::pair<TKrvDateTimeFormatType, const char *> forms[] = {
            {dtfShortDateShortTime, "Short date, short time"}, {dtfLongDateLongTime, "Long date, long time"},
            {dtfRFC822, "RFC 822"}, {dtfRFC822DOW, "RFC 822 with weekday"}, {dtfEra, "With era"}};
        for (const auto &[type, caption] : forms) {
            auto *label = new TKrvDateTimeLabel;
            label->SetFormatter(&formatter);
            label->SetUICtrl(&ui);
            label->SetFormatType(type);
            label->SetAsDateTime(moment);
            grid->addWidget(new QLabel(QString::fromLatin1(caption)), row, 0);
            grid->addWidget(label, row++, 1);
        }
        // The clock has no UI control, so it takes no state colours from the shared settings.
        auto *clock = new TKrvDateTimeLabel;
        clock->SetFormatter(&formatter);
        clock->SetFormatType(dtfLongDateLongTime);
        clock->SetLabelStyle(klsSunken);
        clock->SetAsDateTime(LocalNow());
        // Parented to the clock, the timer is deleted with it.
        auto *timer = new QTimer(clock);
        // With the clock as context object, the connection ends when the clock is destroyed; it
        // refreshes every 1000 ms.
        QObject::connect(timer, &QTimer::timeout, clock, [clock] { clock->SetAsDateTime(LocalNow()); });
        timer->start(1000);
        grid->addWidget(new QLabel(QStringLiteral("Clock")), row, 0);
        grid->addWidget(clock, row++, 1);

        auto *local = new TKrvTimeStatusLabel;
        local->SetFormatter(&formatter);
        local->SetLabelStyle(klsRaised);
        grid->addWidget(new QLabel(QStringLiteral("Time status, local")), row, 0);
        grid->addWidget(local, row++, 1);
        auto *utc = new TKrvTimeStatusLabel;
        utc->SetFormatter(&formatter);
        // Unlike the label above, this one is set to show UTC.
        utc->SetUseGMT(true);
        grid->addWidget(new QLabel(QStringLiteral("Time status, UTC")), row, 0);
        grid->addWidget(utc, row++, 1);

        auto *link = new TKrvUrlLabel;
        link->SetUICtrl(&ui);
        link->SetCaption(QStringLiteral("Kalendo Pro home page"));
        link->SetURL(QStringLiteral("www.example.com/kalendo"));
        grid->addWidget(new QLabel(QStringLiteral("Link")), row, 0);
        grid->addWidget(link, row++, 1);

        auto *rich = new TKrvRichEdit;
        rich->SetUICtrl(&ui);
        // The text holds web and mail addresses so that link detection can be seen.
        rich->SetText(QStringLiteral("What's new in this version:\n"
                                     "- Time zone rules updated to the 2025b release.\n"
                                     "- Read the full notes at https://www.example.com/kalendo/notes.\n"
                                     "Questions? Write to mailto:support@example.com"));
        rich->setMinimumHeight(110);
        grid->addWidget(new QLabel(QStringLiteral("Rich edit")), row, 0, Qt::AlignTop);
        grid->addWidget(rich, row++, 1);
        // The row after the last one takes the spare height, keeping the rows together at the top.
        grid->setRowStretch(row, 1);
        grid->setColumnStretch(1, 1);
        return page;
    }

    QWidget *CombosPage()
    {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        auto *month = Link(AddPlain(grid, 0, 0, QStringLiteral("Month"), new TKrvMonthComboBox));
        month->SetDisplayFormat(monLong);
        month->SetMonth(10);
        auto *shortMonth = Link(AddPlain(grid, 0, 1, QStringLiteral("Month (short)"), new TKrvMonthComboBox));
        shortMonth->SetDisplayFormat(monShort);
        shortMonth->SetMonth(2);
        auto *zone = Link(AddLabeled<TKrvLabeledTimeZoneComboBox>(grid, 1, 0, QStringLiteral("Time zone"), 300));
        zone->SetKeyName(QStringLiteral("Europe/Berlin"));
        auto *unit = Link(AddLabeled<TKrvLabeledDurationTypeComboBox>(grid, 1, 1, QStringLiteral("Duration unit")));
        unit->SetDurationType(dtHours);
        auto *font = Link(AddLabeled<TKrvLabeledFontComboBox>(grid, 2, 0, QStringLiteral("Font"), 300));
        font->SetSelectFont(QApplication::font().family());
        auto *colour = Link(AddLabeled<TKrvLabeledColorComboBox>(grid, 2, 1, QStringLiteral("Colour")));
        colour->SetSelectColor(RGBColor(0, 128, 0));
        auto *plain = Link(AddLabeled<TKrvLabeledComboBox>(grid, 3, 0, QStringLiteral("Repeat")));
        plain->SetItems({QStringLiteral("Never"), QStringLiteral("Daily"), QStringLiteral("Weekly"),
                         QStringLiteral("Monthly"), QStringLiteral("Yearly")});
        // Indices start at zero, so 2 selects "Weekly".
        plain->SetItemIndex(2);
        grid->setRowStretch(4, 1);
        grid->setColumnStretch(2, 1);
        return page;
    }

    QWidget *ChoicesPage()
    {
        auto *page = new QWidget;
        auto *grid = new QGridLayout(page);
        auto *checks = new QVBoxLayout;
        // The numbers pick the start state: 1 checked, 0 unchecked, 2 null.
        const std::pair<const char *, int> states[] = {{"Show week numbers", 1}, {"Start weeks on Monday", 0},
                                                        {"Include end date (not set)", 2}};
        for (const auto &[caption, state] : states) {
            auto *check = new TKrvCheckBox;
            check->SetUICtrl(&ui);
            check->SetCaption(QString::fromLatin1(caption));
            if (state == 2)
                check->SetNull(true);
            else
                check->SetChecked(state == 1);
            checks->addWidget(check);
        }
        auto *readOnlyCheck = new TKrvCheckBox;
        readOnlyCheck->SetUICtrl(&ui);
        readOnlyCheck->SetCaption(QStringLiteral("Read-only, checked"));
        readOnlyCheck->SetChecked(true);
        readOnlyCheck->SetReadOnly(true);
        checks->addWidget(readOnlyCheck);
        // No UI control, so only the disabled look of the style applies.
        auto *disabledCheck = new TKrvCheckBox;
        disabledCheck->SetCaption(QStringLiteral("Disabled"));
        disabledCheck->setEnabled(false);
        checks->addWidget(disabledCheck);
        checks->addStretch();
        grid->addLayout(checks, 0, 0);

        auto *radios = new TKrvRadioGroup;
        radios->SetUICtrl(&ui);
        radios->SetCaption(QStringLiteral("Count days"));
        radios->SetItems({QStringLiteral("Calendar days"), QStringLiteral("Working days"),
                          QStringLiteral("Weekend days only")});
        radios->SetItemIndex(1);
        radios->setMinimumSize(220, 110);
        grid->addWidget(radios, 0, 1);

        auto *twoColumns = new TKrvRadioGroup;
        twoColumns->SetUICtrl(&ui);
        twoColumns->SetCaption(QStringLiteral("Calendar"));
        // Two columns for four items give two rows.
        twoColumns->SetColumns(2);
        twoColumns->SetItems({QStringLiteral("Gregorian"), QStringLiteral("Julian"), QStringLiteral("ISO"),
                              QStringLiteral("Islamic")});
        twoColumns->SetItemIndex(0);
        twoColumns->setMinimumSize(220, 90);
        grid->addWidget(twoColumns, 1, 1);

        auto *group = new TKrvGroupBox;
        group->SetUICtrl(&ui);
        group->SetCaption(QStringLiteral("Output"));
        group->setMinimumSize(220, 110);
        auto *inner = new QVBoxLayout(group);
        inner->setContentsMargins(10, 22, 10, 8);
        auto *copy = new TKrvCheckBox;
        copy->SetUICtrl(&ui);
        copy->SetCaption(QStringLiteral("Copy result to clipboard"));
        copy->SetChecked(true);
        inner->addWidget(copy);
        inner->addWidget(new TKrvHLine);
        auto *log = new TKrvCheckBox;
        log->SetUICtrl(&ui);
        log->SetCaption(QStringLiteral("Add to log"));
        inner->addWidget(log);
        grid->addWidget(group, 1, 0);
        grid->setRowStretch(2, 1);
        grid->setColumnStretch(2, 1);
        return page;
    }
};

} // namespace

int main(int argc, char **argv)
{
    // Read before QApplication, which takes "--style NAME" as a Qt style of that name and removes it.
    bool dark = false;
    bool quitAfterShow = false;
    int tab = 0;
    std::vector<char *> qtArgs;
    // Index 0, the program name, always passes through; the options read here and their values are
    // kept away from Qt. For "prog --style dark -platform offscreen", dark becomes true and Qt
    // gets "prog -platform offscreen"; "--style fusion" is consumed too, leaving dark false and no
    // style for Qt.
    for (int i = 0; i < argc; ++i) {
        const QByteArray arg(argv[i]);
        // An option given last with no value fails the i + 1 check and passes to Qt unchanged.
        if (i > 0 && arg == "--style" && i + 1 < argc) {
            dark = QByteArray(argv[++i]) == "dark";
        } else if (i > 0 && arg == "--tab" && i + 1 < argc) {
            // toInt() gives 0 for text that is not a number, selecting the first tab.
            tab = QByteArray(argv[++i]).toInt();
        } else if (i > 0 && arg == "--quit-after-show") {
            quitAfterShow = true;
        } else {
            qtArgs.push_back(argv[i]);
        }
    }
    // QApplication keeps references to argc and argv, so both live in main for as long as app
    // does.
    int qtArgc = static_cast<int>(qtArgs.size());
    QApplication app(qtArgc, qtArgs.data());
    // The palette is set after QApplication exists and before any widget is built.
    if (dark)
        UseDarkPalette(app);

    Gallery gallery;
    gallery.tabs.setCurrentIndex(tab);
    gallery.tabs.resize(900, 560);
    gallery.tabs.show();
    if (quitAfterShow) {
        // Every page is shown once so that each control paints before the window closes.
        for (int i = 0; i < gallery.tabs.count(); ++i) {
            gallery.tabs.setCurrentIndex(i);
            QApplication::processEvents();
            // grab() renders the page into a pixmap, so each control paints at least once.
            gallery.tabs.grab();
        }
        gallery.tabs.setCurrentIndex(tab);
        // Returns without entering the event loop; the window closes when the gallery is
        // destroyed.
        return 0;
    }
    return app.exec();
}

#include "ModuleCalcsWorkDays.h"

#include "GeneralDM.h"
#include "KrvCalendarSpecialDays.h"
#include "KrvFormattersComponents.h"
#include "KrvWidgetsCheckBoxes.h"
#include "KrvWidgetsEdits.h"
#include "KrvWidgetsEditsNumeric.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>

namespace {
constexpr const char *kDayNames[7] = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
constexpr const char *kLongDayNames[7] = {"Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday", "Sunday"};
} // namespace

TWorkDaysGroup::TWorkDaysGroup(QWidget *parent, TGeneralDM *dm)
    : QGroupBox(QStringLiteral("Working Days"), parent)
    , FDM(dm)
    , FLogic(dm->DefFormatter())
    , FAddLogic(dm->DefFormatter())
{
    setObjectName(QStringLiteral("WorkDaysGroup"));
    TKrvFormatter *formatter = dm->DefFormatter();
    TKrvUICtrl *uiCtrl = dm->DefUICtrl();

    const auto check = [&](const QString &caption, const QString &name, const QString &hint) {
        auto *box = new TKrvCheckBox(this);
        box->SetCaption(caption);
        box->setObjectName(name);
        box->setAccessibleName(hint);
        box->setToolTip(hint);
        box->SetUICtrl(uiCtrl);
        return box;
    };
    const auto figure = [&](const char *name, const QString &hint) {
        auto *edit = new TKrvEdit(this);
        edit->setObjectName(QString::fromLatin1(name));
        edit->setAccessibleName(hint);
        edit->setToolTip(hint);
        edit->SetFormatter(formatter);
        edit->SetUICtrl(uiCtrl);
        edit->SetReadOnly(true);
        edit->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        return edit;
    };

    auto *grid = new QGridLayout(this);
    auto *weekend = new QHBoxLayout;
    for (int d = 0; d < 7; ++d) {
        FWeekend[static_cast<std::size_t>(d)] =
            check(QString::fromLatin1(kDayNames[d]), QStringLiteral("Weekend%1CB").arg(QString::fromLatin1(kDayNames[d])),
                  QStringLiteral("%1 is a weekend day").arg(QString::fromLatin1(kLongDayNames[d])));
        FWeekend[static_cast<std::size_t>(d)]->SetChecked(d >= 5);
        weekend->addWidget(FWeekend[static_cast<std::size_t>(d)]);
    }
    weekend->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Weekend:"), this), 0, 0);
    grid->addLayout(weekend, 0, 1, 1, 3);

    auto *families = new QHBoxLayout;
    FNational = check(QStringLiteral("National"), QStringLiteral("WorkNationalCB"),
                      QStringLiteral("The national days (United States, Canada, Australia) are holidays"));
    FChristian = check(QStringLiteral("Christian"), QStringLiteral("WorkChristianCB"),
                       QStringLiteral("The Christian special days are holidays"));
    FHebrew = check(QStringLiteral("Hebrew"), QStringLiteral("WorkHebrewCB"),
                    QStringLiteral("The Hebrew special days are holidays"));
    for (TKrvCheckBox *box : {FNational, FChristian, FHebrew})
        families->addWidget(box);
    families->addStretch(1);
    grid->addWidget(new QLabel(QStringLiteral("Holidays:"), this), 1, 0);
    grid->addLayout(families, 1, 1, 1, 3);

    FInRange = figure("WorkDaysInRange", QStringLiteral("Working days from the first to the last day, both included"));
    FApart = figure("WorkDaysApart", QStringLiteral("Working days from the earlier date up to the later one, "
                                                     "the later one not counted"));
    FHolidays = figure("HolidaysOnWorkDays", QStringLiteral("Holidays that fell on working days"));
    grid->addWidget(new QLabel(QStringLiteral("Working Days in Range:"), this), 2, 0);
    grid->addWidget(FInRange, 2, 1);
    grid->addWidget(new QLabel(QStringLiteral("Working Days Apart:"), this), 2, 2);
    grid->addWidget(FApart, 2, 3);
    grid->addWidget(new QLabel(QStringLiteral("Holidays on Working Days:"), this), 3, 0);
    grid->addWidget(FHolidays, 3, 1);

    FAdd = new TKrvIntEdit(this);
    FAdd->setObjectName(QStringLiteral("AddWorkDays"));
    FAdd->setAccessibleName(QStringLiteral("Working days to add to the Start Date"));
    FAdd->setToolTip(QStringLiteral("Working days to add to the Start Date (negative: go back);<br>"
                                    "0 gives the Start Date, or the next working day after it."));
    FAdd->SetFormatter(formatter);
    FAdd->SetUICtrl(uiCtrl);
    FAdd->OnExit = [this](QObject *) { Changed(); };
    FResult = figure("AddWorkDaysResult", QStringLiteral("The Start Date moved by that many working days"));
    grid->addWidget(new QLabel(QStringLiteral("Start Date + Working Days:"), this), 4, 0);
    grid->addWidget(FAdd, 4, 1);
    grid->addWidget(new QLabel(QStringLiteral("Gives:"), this), 4, 2);
    grid->addWidget(FResult, 4, 3);

    FMessage = new QLabel(this);
    FMessage->setObjectName(QStringLiteral("WorkDaysMessage"));
    grid->addWidget(FMessage, 5, 0, 1, 4);
    FMessage->hide();

    // Listening starts once every box holds its first state.
    for (TKrvCheckBox *box : FWeekend)
        box->OnClick = [this](QObject *) { Changed(); };
    for (TKrvCheckBox *box : {FNational, FChristian, FHebrew})
        box->OnClick = [this](QObject *) { Changed(); };
}

void TWorkDaysGroup::ApplyChoices(TWorkDayCalendar &calendar) const
{
    TWeekendMask mask = 0;
    for (int d = 0; d < 7; ++d)
        if (FWeekend[static_cast<std::size_t>(d)]->Checked())
            mask |= TWeekendMask(1u << d);
    calendar.SetWeekend(mask);
    calendar.SetFamilies(FNational->Checked(), FChristian->Checked(), FHebrew->Checked());
    if (const TKrvSpecialDays *days = FDM->KrvSpecialDays())
        calendar.CopyHiddenFrom(*days);
}

void TWorkDaysGroup::Changed()
{
    UpdateValues(FStart, FEnd);
}

void TWorkDaysGroup::UpdateValues(TKrvRefDate start, TKrvRefDate end)
{
    FStart = start;
    FEnd = end;
    ApplyChoices(FLogic.Calendar());
    ApplyChoices(FAddLogic.Calendar());
    FLogic.SetStartDate(start);
    FLogic.SetEndDate(end);
    const bool counted = FLogic.UpdateValues();
    FInRange->SetText(FLogic.FieldText(TWorkDaysLogic::fWorkDaysInRange));
    FApart->SetText(FLogic.FieldText(TWorkDaysLogic::fWorkDaysApart));
    FHolidays->SetText(FLogic.FieldText(TWorkDaysLogic::fHolidays));
    QStringList dates;
    const TKrvDateFormatter *formatter = FDM->DefFormatter()->DateFormatter();
    for (const TKrvRefDate day : FLogic.Holidays()) {
        if (dates.size() == 40) {
            dates << QStringLiteral("… and %1 more").arg(FLogic.Holidays().size() - 40);
            break;
        }
        dates << formatter->RefDateToEraStr(day);
    }
    FHolidays->setToolTip(dates.isEmpty() ? QStringLiteral("Holidays that fell on working days")
                                          : dates.join(QStringLiteral("<br>")));

    FAddLogic.SetRefDate(start);
    FAddLogic.SetCount(FAdd->AsInteger());
    const bool added = FAddLogic.UpdateValues();
    FResult->SetText(FAddLogic.FieldText(TWorkDaysAddLogic::fResultDate));

    const QString message = !counted ? FLogic.Error() : !added ? FAddLogic.Error() : QString();
    FMessage->setText(message);
    FMessage->setVisible(!message.isEmpty());
}

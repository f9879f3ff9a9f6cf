/*
 * Builds a modal checklist of every special day of every family the shared special-days component
 * holds, with each tick mirroring that day's hidden flag. The constructor fills the list through
 * UpdateListBox. After that, each check change goes through ItemChanged straight into the
 * component, and FFilling keeps the fill's own check changes from being written back. "Clear All"
 * acts on the component and then refills the list. "Select All" ticks each entry, so every tick is
 * written through ItemChanged. ShowHiddenDays is the entry point that runs the dialog.
 */
#include "DlgHidden.h"

#include "GeneralDM.h"
#include "GeneralDS.h"
#include "GeneralHelp.h"
#include "KrvCalendarSpecialDays.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QShortcut>
#include <QVBoxLayout>

namespace {
// The role that holds each entry's tag, category * 1000 + index. Sorting by caption breaks any
// link between a row and its day, so the tag is what identifies the day.
constexpr int kTagRole = Qt::UserRole;
} // namespace

QString SpecialDayFamilyName(int category)
{
    switch (category) {
    case ksdNational:
        return QStringLiteral("National");
    case ksdChristian:
        return QStringLiteral("Christian");
    case ksdHebrew:
        return QStringLiteral("Hebrew");
    case ksdMuslim:
        return QStringLiteral("Muslim");
    default:
        return {};
    }
}

THiddenForm::THiddenForm(TKrvSpecialDays *specialDays, QWidget *owner)
    : QDialog(owner), FSpecialDays(specialDays)
{
    setObjectName(QStringLiteral("HiddenForm"));
    setWindowTitle(QStringLiteral("Hidden Special Days"));
    SetHelpContext(this, HelpContextHiddenDays);
    if (!Prefs.UIFontName.isEmpty() && Prefs.UIFontSize > 0)
        setFont(QFont(Prefs.UIFontName, Prefs.UIFontSize));

    FList = new QListWidget(this);
    FList->setObjectName(QStringLiteral("HiddenList"));
    FList->setAccessibleName(QStringLiteral("Hidden Special Days"));
    FDoneBtn = new QPushButton(QStringLiteral("Done"), this);
    FDoneBtn->setObjectName(QStringLiteral("DoneBtn"));
    FDoneBtn->setToolTip(QStringLiteral("Exit and apply changes.<br>ShortCut: [Enter]"));
    // "Done" is the default button, so Enter accepts. The other buttons are not auto-default, so
    // Enter never presses them.
    FDoneBtn->setDefault(true);
    FClearAllBtn = new QPushButton(QStringLiteral("Clear All"), this);
    FClearAllBtn->setObjectName(QStringLiteral("ClearAllBtn"));
    FClearAllBtn->setToolTip(QStringLiteral("<b>Uncheck</b> all units.<br>ShortCut: [Alt-L]"));
    FClearAllBtn->setAutoDefault(false);
    FSelectAllBtn = new QPushButton(QStringLiteral("Select All"), this);
    FSelectAllBtn->setObjectName(QStringLiteral("SelectAllBtn"));
    FSelectAllBtn->setToolTip(QStringLiteral("<b>Check</b> all units (except the primary SI Unit)."
                                             "<br>ShortCut: [Alt-A]"));
    FSelectAllBtn->setAutoDefault(false);
    FHelpBtn = new QPushButton(QStringLiteral("Help"), this);
    FHelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    FHelpBtn->setToolTip(QStringLiteral("Open <b>Help.</b>"));
    FHelpBtn->setAutoDefault(false);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(FList, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addWidget(FDoneBtn);
    buttons->addWidget(FClearAllBtn);
    buttons->addWidget(FSelectAllBtn);
    buttons->addStretch(1);
    buttons->addWidget(FHelpBtn);
    layout->addLayout(buttons);
    // Starts 48 digit widths wide and 28 lines high, so the first size follows the dialog's font.
    resize(fontMetrics().horizontalAdvance(QLatin1Char('0')) * 48, fontMetrics().height() * 28);

    connect(FDoneBtn, &QPushButton::clicked, this, &QDialog::accept);
    // Clears through the component rather than by unticking entries, then refills so the ticks
    // show the component's new state.
    connect(FClearAllBtn, &QPushButton::clicked, this, [this] {
        FSpecialDays->ClearAllHidden();
        UpdateListBox();
    });
    connect(FSelectAllBtn, &QPushButton::clicked, this, [this] { SetAll(true); });
    connect(FHelpBtn, &QPushButton::clicked, this, [] { ShowHelp(HelpContextHiddenDays); });
    // The shortcuts click the buttons, so a key does exactly what its button does.
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_L), this), &QShortcut::activated, FClearAllBtn, &QPushButton::click);
    connect(new QShortcut(QKeySequence(Qt::ALT | Qt::Key_A), this), &QShortcut::activated, FSelectAllBtn, &QPushButton::click);
    connect(FList, &QListWidget::itemChanged, this, [this](QListWidgetItem *item) { ItemChanged(item); });
    UpdateListBox();
}

void THiddenForm::UpdateListBox()
{
    // Raised for the whole refill, so that no check change made while filling is taken for a
    // user's tick.
    FFilling = true;
    FList->setUpdatesEnabled(false);
    FList->clear();
    // Every family's every day, whether or not it occurs in the year on show.
    for (int category = 0; category < TKrvSpecialDayTypeCount; ++category) {
        const auto type = static_cast<TKrvSpecialDayType>(category);
        const TKrvBaseSpecialDays *set = FSpecialDays->SpecialDays(type);
        // A family the component does not return is skipped.
        if (!set)
            continue;
        for (int index = 0; index < set->NoDays(); ++index) {
            auto *item = new QListWidgetItem(set->DayNameAt(index) + QStringLiteral(" (") + SpecialDayFamilyName(category) + u')');
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
            item->setCheckState(FSpecialDays->GetHidden(type, index) ? Qt::Checked : Qt::Unchecked);
            // Example: category 2, index 5 gives tag 2005, which ItemChanged splits back into 2
            // and 5.
            item->setData(kTagRole, category * 1000 + index);
            FList->addItem(item);
        }
    }
    // Sorted by caption, so the days of all families interleave alphabetically, and only the tag
    // still tells which day a row is.
    FList->sortItems();
    FList->setUpdatesEnabled(true);
    FFilling = false;
}

void THiddenForm::ItemChanged(QListWidgetItem *item)
{
    if (FFilling)
        return;
    const int tag = item->data(kTagRole).toInt();
    const int category = tag / 1000;
    // A tag outside the known categories changes nothing.
    if (category < 0 || category >= TKrvSpecialDayTypeCount)
        return;
    FSpecialDays->SetHidden(static_cast<TKrvSpecialDayType>(category), tag % 1000, item->checkState() == Qt::Checked);
}

void THiddenForm::SetAll(bool hidden)
{
    // Each setCheckState emits itemChanged, so every entry reaches the component through
    // ItemChanged, one call per entry.
    for (int i = 0; i < FList->count(); ++i)
        FList->item(i)->setCheckState(hidden ? Qt::Checked : Qt::Unchecked);
}

bool ShowHiddenDays(TGeneralDM *dm)
{
    // With no data module given, the program's single instance is used.
    TGeneralDM *data = dm ? dm : TGeneralDM::Instance();
    THiddenForm form(data->KrvSpecialDays(), QApplication::activeWindow());
    // exec blocks until the dialog closes. The ticks are already in the component whatever the
    // result.
    return form.exec() == QDialog::Accepted;
}

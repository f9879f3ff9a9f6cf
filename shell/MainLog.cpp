/*
 * A log panel: a toolbar of buttons above a single-selection list of text lines, each button wired
 * to one of the Do slots. The line to log comes from the OnGetLogInfo callback, and OnHiddenChange
 * hears when the panel is hidden or shown. Saving, comments and printing go through the function
 * members SaveDialogRunner, CommentDialogRunner and PrintRunner, which the constructor fills with
 * defaults. ApplyPreferences stores the item height as a list property that AppendLines reads
 * back. Each button keeps its icon as a property, so UpdateIcons can reload icons after a palette
 * change or a Hide/Show swap.
 */
#include "MainLog.h"

#include "DlgComments.h"
#include "GeneralDM.h"
#include "GeneralDlgMsg.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QDate>
#include <QLocale>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QToolButton>
#include <QVBoxLayout>

// The font and margins come from Prefs; the heading carries AppTitle and the date in the current
// locale's long format.
TPrintLayout PrintLogWithPreferences(QPrinter &printer, const QStringList &lines, const QDate &date)
{
    const QFont font(Prefs.PrinterFontName, Prefs.PrinterFontSize);
    const TPrintHeading heading{AppTitle, QLocale().toString(date, QLocale::LongFormat), true};
    return PrintLogLines(printer, lines, font, Prefs.MarginTop, Prefs.MarginBottom, Prefs.MarginLeft, &heading);
}

TLogPanel::TLogPanel(QWidget *parent)
    : QWidget(parent)
{
    // The buttons' object names below are the names that TShellKey::Button and PressButton look
    // up, so renaming one silently stops its key in the window's table.
    setObjectName(QStringLiteral("LogPanel"));
    setAccessibleName(QStringLiteral("Log"));
    setAutoFillBackground(true);

    FToolbar = new QWidget(this);
    FToolbar->setObjectName(QStringLiteral("LogToolbar"));
    auto *bar = new QHBoxLayout(FToolbar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    LogLabel = new QLabel(QStringLiteral("Log:"), FToolbar);
    LogLabel->setObjectName(QStringLiteral("LogLbl"));
    bar->addWidget(LogLabel);
    bar->addSpacing(8);

    // The shortcuts named in these tooltips are not set on the buttons; the window's key table
    // presses the buttons by name.
    LogBtn = AddButton("LogBtn", QStringLiteral("Log"), QStringLiteral("<b>Transfer</b> the selected items to the log below.<br>ShortCut: [F2] "),
                       TAppIcon::Log);
    ClearLogBtn = AddButton("ClearLogBtn", QStringLiteral("Clear"), QStringLiteral("<b>Clear</b> all log entries. <br>ShortCut: [F3]"),
                            TAppIcon::Clear);
    DelLogLineBtn = AddButton("DelLogLineBtn", QStringLiteral("Delete"),
                              QStringLiteral("<b>Deletes</b> currently selected log entry. <br>ShortCut: [Alt-F3]"), TAppIcon::Delete);
    CopyLogBtn = AddButton("CopyLogBtn", QStringLiteral("Copy"), QStringLiteral("<b>Copy</b> the entire log to the Clipboard.<br>ShortCut: [F4]"),
                           TAppIcon::Copy);
    SaveLogBtn = AddButton("SaveLogBtn", QStringLiteral("Save"), QStringLiteral("<b>Save</b> the log.<br>ShortCut: [F5]"),
                           TAppIcon::Save);
    PrintLogBtn = AddButton("PrintLogBtn", QStringLiteral("Print"), QStringLiteral("<b>Print</b> the log below.<br>ShortCut: [F6]"),
                            TAppIcon::Print);
    CommentsLogBtn = AddButton("CommentsLogBtn", QStringLiteral("Comments"),
                               QStringLiteral("Place <b>Comments</b> into the log.<br>ShortCut: [F7]"), TAppIcon::Comments);
    HideLogBtn = AddButton("HideLogBtn", QStringLiteral("Hide Log"), QStringLiteral("<b>Hide</b> the Log.<br>ShortCut: [F8]"),
                           TAppIcon::HideLog);
    for (QToolButton *b : {LogBtn, ClearLogBtn, DelLogLineBtn, CopyLogBtn, SaveLogBtn, PrintLogBtn, CommentsLogBtn, HideLogBtn})
        bar->addWidget(b);
    bar->addStretch();

    LogList = new QListWidget(this);
    LogList->setObjectName(QStringLiteral("LogList"));
    LogList->setAccessibleName(QStringLiteral("Log"));
    LogList->setSelectionMode(QAbstractItemView::SingleSelection);
    LogList->setUniformItemSizes(true);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(FToolbar);
    layout->addWidget(LogList, 1);
    // The panel's fixed height switches between ShownHeight and the toolbar's height in SetHidden.
    setFixedHeight(ShownHeight);

    connect(LogBtn, &QToolButton::clicked, this, &TLogPanel::DoLog);
    connect(ClearLogBtn, &QToolButton::clicked, this, &TLogPanel::DoClear);
    connect(DelLogLineBtn, &QToolButton::clicked, this, &TLogPanel::DoDelete);
    connect(CopyLogBtn, &QToolButton::clicked, this, &TLogPanel::DoCopy);
    connect(SaveLogBtn, &QToolButton::clicked, this, &TLogPanel::DoSave);
    connect(PrintLogBtn, &QToolButton::clicked, this, &TLogPanel::DoPrint);
    connect(CommentsLogBtn, &QToolButton::clicked, this, &TLogPanel::DoComments);
    connect(HideLogBtn, &QToolButton::clicked, this, &TLogPanel::DoToggleHide);

    // Without the data module instance, the save runner returns a default-constructed TSaveChoice
    // and opens no dialog.
    SaveDialogRunner = [this] {
        TGeneralDM *dm = TGeneralDM::Instance();
        if (!dm)
            return TSaveChoice{};
        return RunSaveTextDialog(dm->SaveDialog(), window());
    };
    CommentDialogRunner = [this](TPaperComments &comments) {
        TGeneralDM *dm = TGeneralDM::Instance();
        // Without the data module, the comment dialog gets a null UI control.
        return ShowCommentDialog(comments, window(), dm ? dm->DefUICtrl() : nullptr);
    };
    PrintRunner = [this](const QStringList &lines) {
        // An empty log only shows a message; no preview opens.
        if (lines.isEmpty()) {
            ShowInformation(QStringLiteral("Print"), QStringLiteral("The log is empty: there is nothing to print."));
            return;
        }
        QPrinter printer(QPrinter::HighResolution);
        // Margins count in printer pixels; 600 per inch is the common laser printer's grid.
        printer.setResolution(600);
        printer.setDocName(AppTitle + QStringLiteral(" Log"));
        // The preview first: its print button asks for the printer (or a PDF file).
        QPrintPreviewDialog preview(&printer, window());
        preview.setWindowTitle(AppTitle + QStringLiteral(" - Print Preview"));
        bool failed = false;
        // The preview can request painting more than once, first for its pages and again when
        // printing. Any pass that reports not printed marks the whole run as failed. Capturing by
        // reference is fine because exec is modal and returns while lines and failed still exist.
        connect(&preview, &QPrintPreviewDialog::paintRequested, &preview, [&lines, &failed](QPrinter *target) {
            if (!PrintLogWithPreferences(*target, lines).printed)
                failed = true;
        });
        preview.exec();
        // The warning comes only after the preview has closed.
        if (failed)
            ShowWarning(QStringLiteral("Print"), QStringLiteral("The log could not be printed: the printer could not be opened."));
    };
}

// The button is parented to the toolbar but not laid out; the caller adds it to the bar. The
// icon's enum value is stored in the "AppIcon" property, which UpdateIcons reads to fetch the icon
// again.
QToolButton *TLogPanel::AddButton(const char *name, const QString &caption, const QString &hint, TAppIcon icon)
{
    auto *b = new QToolButton(FToolbar);
    b->setObjectName(QLatin1String(name));
    b->setText(caption);
    b->setToolTip(hint);
    b->setIcon(AppIcon(icon));
    b->setProperty("AppIcon", static_cast<int>(icon));
    b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
    b->setAutoRaise(true);
    return b;
}

// The item texts in display order, shared by Copy, Save and Print.
QStringList TLogPanel::Lines() const
{
    QStringList out;
    out.reserve(LogList->count());
    for (int i = 0; i < LogList->count(); ++i)
        out << LogList->item(i)->text();
    return out;
}

// Under SingleSelection at most one item is selected; the result is -1 when none is.
int TLogPanel::SelectedIndex() const
{
    const QList<QListWidgetItem *> selected = LogList->selectedItems();
    return selected.isEmpty() ? -1 : LogList->row(selected.constFirst());
}

// The label is bold and two points larger than the UI font: a 9-point font gives an 11-point
// label. An invalid colour leaves the list's base colour unchanged.
void TLogPanel::ApplyPreferences(const QFont &uiFont, const QColor &listBackground)
{
    QFont labelFont = uiFont;
    labelFont.setPointSize(uiFont.pointSize() + 2);
    labelFont.setBold(true);
    LogLabel->setFont(labelFont);
    FToolbar->setFont(uiFont);
    LogList->setFont(uiFont);
    QPalette pal = LogList->palette();
    if (listBackground.isValid())
        pal.setColor(QPalette::Base, listBackground);
    LogList->setPalette(pal);
    // Item height: the font's height in pixels plus 2.
    LogList->setStyleSheet(QString());
    // For example, a font height of 15 pixels gives items 17 pixels high. The value is stored as a
    // property so that later appended items get the same height.
    const int itemHeight = QFontMetrics(uiFont).height() + 2;
    for (int i = 0; i < LogList->count(); ++i)
        LogList->item(i)->setSizeHint(QSize(-1, itemHeight));
    LogList->setProperty("ItemHeight", itemHeight);
}

void TLogPanel::AppendLines(const QStringList &lines)
{
    // Before ApplyPreferences has run, the property is unset and toInt gives 0, so new items keep
    // their default size.
    const int itemHeight = LogList->property("ItemHeight").toInt();
    for (const QString &line : lines) {
        auto *item = new QListWidgetItem(line, LogList);
        if (itemHeight > 0)
            item->setSizeHint(QSize(-1, itemHeight));
    }
}

void TLogPanel::DoLog()
{
    // A missing callback or an empty line logs nothing.
    const QString line = OnGetLogInfo ? OnGetLogInfo() : QString();
    if (line.isEmpty())
        return;
    AppendLines({line});
    // The new line becomes current and is scrolled into view.
    LogList->setCurrentRow(LogList->count() - 1);
    LogList->scrollToBottom();
}

void TLogPanel::DoClear()
{
    LogList->clear();
}

void TLogPanel::DoDelete()
{
    const int row = SelectedIndex();
    if (row < 0)
        return;
    // takeItem gives the item up from the list, so it must be deleted here.
    delete LogList->takeItem(row);
    // No entry stays selected: a second Delete does nothing.
    LogList->clearSelection();
    LogList->setCurrentRow(-1);
}

void TLogPanel::DoCopy()
{
    QApplication::clipboard()->setText(LogCopyText(Lines()));
}

void TLogPanel::DoSave()
{
    if (!SaveDialogRunner)
        return;
    const TSaveChoice choice = SaveDialogRunner();
    if (!choice.accepted)
        return;
    QString error;
    // The file name and error are HTML-escaped because the message uses <br> markup.
    if (!SaveLogFile(choice.fileName, Lines(), choice.encoding, &error))
        ShowWarning(QStringLiteral("Save"), QStringLiteral("The log could not be saved to<br>%1<br>%2").arg(choice.fileName.toHtmlEscaped(),
                                                                                                         error.toHtmlEscaped()));
}

void TLogPanel::DoPrint()
{
    if (PrintRunner)
        PrintRunner(Lines());
}

void TLogPanel::DoComments()
{
    if (!CommentDialogRunner)
        return;
    // PaperComments is a member passed by reference, so the dialog starts from the last comments
    // entered. Lines are added only when the dialog returns true, stamped with the current date
    // and time.
    if (CommentDialogRunner(PaperComments))
        AppendLines(CommentLines(PaperComments, QDateTime::currentDateTime()));
}

void TLogPanel::DoToggleHide()
{
    SetHidden(!FHidden);
}

void TLogPanel::SetHidden(bool value)
{
    // Returning early on no change means OnHiddenChange fires only on a real change.
    if (value == FHidden)
        return;
    FHidden = value;
    // HideLogBtn is left out so it stays visible to show the log again.
    for (QToolButton *b : {LogBtn, ClearLogBtn, DelLogLineBtn, CopyLogBtn, SaveLogBtn, PrintLogBtn, CommentsLogBtn})
        b->setVisible(!FHidden);
    HideLogBtn->setText(FHidden ? QStringLiteral("Show Log") : QStringLiteral("Hide Log"));
    HideLogBtn->setProperty("AppIcon", static_cast<int>(FHidden ? TAppIcon::ShowLog : TAppIcon::HideLog));
    // The icon property was just switched between ShowLog and HideLog, so reloading picks up the
    // new icon.
    UpdateIcons();
    // Hidden, the panel shrinks to its toolbar: the list's top offset.
    LogList->setVisible(!FHidden);
    setFixedHeight(FHidden ? FToolbar->sizeHint().height() : ShownHeight);
    if (OnHiddenChange)
        OnHiddenChange(FHidden);
}

void TLogPanel::UpdateIcons()
{
    for (QToolButton *b : {LogBtn, ClearLogBtn, DelLogLineBtn, CopyLogBtn, SaveLogBtn, PrintLogBtn, CommentsLogBtn, HideLogBtn})
        b->setIcon(AppIcon(static_cast<TAppIcon>(b->property("AppIcon").toInt())));
}

void TLogPanel::changeEvent(QEvent *event)
{
    // Icons are fetched again from their stored enum on every palette change; the base handler
    // still runs.
    if (event->type() == QEvent::PaletteChange)
        UpdateIcons();
    QWidget::changeEvent(event);
}

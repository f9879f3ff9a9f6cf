/*
 * Builds the information page: read-only labels with the program's name, version, release date and
 * folders, and a button that opens the data folder. The button creates the folder first, then
 * opens it through a static hook when one is set, otherwise through QDesktopServices::openUrl, and
 * shows a warning when opening fails. UpdatePreferences sizes the header relative to the page font
 * and is run once at construction.
 */
#include "ModuleSplash.h"

#include "GeneralDS.h"
#include "GeneralHelp.h"
#include "GeneralDlgMsg.h"

#include <QDesktopServices>
#include <QDir>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace {
// A function-local static, so the hook exists on first use and is shared by every instance of the
// page.
std::function<bool(const QUrl &)> &OpenUrlHook()
{
    static std::function<bool(const QUrl &)> hook;
    return hook;
}

QLabel *NewLine(QWidget *parent, const QString &objectName, const QString &text)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(objectName);
    // Folder names are worth copying into a terminal or a file dialog.
    label->setTextInteractionFlags(Qt::TextSelectableByMouse);
    return label;
}
} // namespace

void TSplashForm::SetOpenUrlHook(std::function<bool(const QUrl &)> hook)
{
    OpenUrlHook() = std::move(hook);
}

TSplashForm::TSplashForm(QWidget *owner)
    : TAppPage(owner)
{
    setObjectName(QStringLiteral("TSplashForm"));
    SetHelpContext(this, HelpContextSplash);
    FHeader = NewLine(this, QStringLiteral("HeaderLbl"), QStringLiteral("Kalendo Pro - Date / Time Calculator"));
    FVersion = NewLine(this, QStringLiteral("VersionLbl"), AppVersionText);
    FReleaseDate = NewLine(this, QStringLiteral("ReleaseDateLbl"), QStringLiteral("Release Date: ") + AppReleaseDate);
    FAppFolder = NewLine(this, QStringLiteral("AppFolderLbl"), QStringLiteral("Executable Folder: ") + QDir::toNativeSeparators(AppFolder));
    FDataFolder = NewLine(this, QStringLiteral("DataFolderLbl"),
                          QStringLiteral("Application Data Folder: ") + QDir::toNativeSeparators(DataFolder));
    FOpenBtn = new QPushButton(QStringLiteral("Open Application Data Folder"), this);
    FOpenBtn->setObjectName(QStringLiteral("OpenDataFolderBtn"));
    FOpenBtn->setToolTip(QStringLiteral("Open the Application Data Directory in Explorer."));
    connect(FOpenBtn, &QPushButton::clicked, this, [this] { OpenDataFolder(); });

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(10, 10, 10, 10);
    layout->setSpacing(4);
    layout->addWidget(FHeader);
    layout->addSpacing(8);
    for (QLabel *line : {FVersion, FReleaseDate, FAppFolder, FDataFolder})
        layout->addWidget(line);
    // The button sits 10 pixels below the data-folder line, at the page's left margin.
    layout->addSpacing(10 - layout->spacing());
    layout->addWidget(FOpenBtn, 0, Qt::AlignLeft);
    layout->addStretch(1);
    // Run once here so the header is enlarged before the page is first shown.
    UpdatePreferences(true);
}

void TSplashForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    QFont header = font();
    // The header is 8 points larger than the page font and bold, so a 9-point page font gives a
    // 17-point header.
    header.setPointSize(font().pointSize() + 8);
    header.setBold(true);
    FHeader->setFont(header);
}

void TSplashForm::OpenDataFolder()
{
    // The folder exists once the configuration was written; before that it is made here, so the
    // file manager does not report a missing folder.
    QDir().mkpath(DataFolder);
    const QUrl url = QUrl::fromLocalFile(DataFolder);
    // An empty hook is falsy, so clearing it with an empty function falls back to the desktop's
    // handler.
    const bool opened = OpenUrlHook() ? OpenUrlHook()(url) : QDesktopServices::openUrl(url);
    if (!opened)
        ShowWarning(QStringLiteral("Open Application Data Folder"),
                    QStringLiteral("No file manager could open the folder %1.").arg(QDir::toNativeSeparators(DataFolder).toHtmlEscaped()));
}

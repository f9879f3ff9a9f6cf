/*
 * Builds a modal message box of the information or warning kind: an icon, a bold plain-text
 * heading and a centred rich-text body, all sized from the UI font preference. The Show functions
 * send every message through one process-wide hook when one is set. Without a hook they run a box
 * centred on the visible main window. An empty hook passed to SetMsgHook brings back the real
 * dialog.
 */
#include "GeneralDlgMsg.h"

#include "GeneralDS.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QVBoxLayout>
#include <QWidget>

QString MsgCaption(TMsgForm::TKind kind)
{
    // The title is AppTitle with the suffix joined on directly; every kind but mkInformation gets
    // the Warning suffix.
    return AppTitle + (kind == TMsgForm::mkInformation ? QStringLiteral("- Information") : QStringLiteral("- Warning"));
}

TMsgForm::TMsgForm(TKind kind, const QString &heading, const QString &text, QWidget *owner)
    : QDialog(owner)
{
    setObjectName(QStringLiteral("MsgForm"));
    setWindowTitle(MsgCaption(kind));
    // The UI font; a preference without a usable name or size keeps the desktop's.
    QFont base = QApplication::font();
    if (!Prefs.UIFontName.isEmpty())
        base.setFamily(Prefs.UIFontName);
    if (Prefs.UIFontSize > 0)
        base.setPointSize(Prefs.UIFontSize);
    setFont(base);
    // pointSize() answers -1 for a font sized in pixels, hence the fallback. With a base of 9 the
    // heading is 13 points and the body 11.
    const int baseSize = base.pointSize() > 0 ? base.pointSize() : 9;

    auto *icon = new QLabel(this);
    const QStyle::StandardPixmap sp = kind == mkInformation ? QStyle::SP_MessageBoxInformation : QStyle::SP_MessageBoxWarning;
    const QPixmap pixmap = style()->standardIcon(sp).pixmap(32, 32);
    icon->setPixmap(pixmap);
    FHeading = new QLabel(heading, this);
    FHeading->setTextFormat(Qt::PlainText);
    FHeading->setObjectName(QStringLiteral("HeadingLbl"));
    QFont headingFont = base;
    headingFont.setPointSize(baseSize + 4);
    headingFont.setBold(true);
    FHeading->setFont(headingFont);
    auto *header = new QWidget(this);
    auto *headerLayout = new QHBoxLayout(header);
    headerLayout->setContentsMargins(12, 6, 12, 6);
    headerLayout->setSpacing(12);
    headerLayout->addWidget(icon);
    headerLayout->addWidget(FHeading, 1);
    // The minimum header height is the icon's height plus the 12 of vertical margins: 32 + 12 = 44
    // at a device pixel ratio of 1.
    header->setMinimumHeight(pixmap.height() + 12);

    FBody = new QLabel(QStringLiteral("<P align=\"center\">") + text + QStringLiteral("</P>"), this);
    FBody->setObjectName(QStringLiteral("BodyLbl"));
    FBody->setTextFormat(Qt::RichText);
    FBody->setWordWrap(true);
    QFont bodyFont = base;
    bodyFont.setPointSize(baseSize + 2);
    FBody->setFont(bodyFont);
    FBody->setAlignment(Qt::AlignCenter);

    FOk = new QPushButton(QStringLiteral("Ok"), this);
    FOk->setObjectName(QStringLiteral("OkBtn"));
    FOk->setDefault(true);
    connect(FOk, &QPushButton::clicked, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(header);
    layout->addWidget(FBody, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(FOk);
    buttons->addStretch();
    layout->addLayout(buttons);
    setMinimumWidth(360);
}

namespace {
TMsgHook &Hook()
{
    // A function-local static, built on first use, so setting the hook does not depend on when
    // other globals start.
    static TMsgHook hook;
    return hook;
}

void Show(TMsgForm::TKind kind, const QString &heading, const QString &text)
{
    // A set hook replaces the box completely, and no dialog is created.
    if (Hook()) {
        Hook()(kind, heading, text);
        return;
    }
    // Centred on the main window, whichever of the program's windows is active.
    QWidget *owner = nullptr;
    // The loop keeps the last visible match. With none, the active window is used, and if there is
    // none either the box has no owner.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->objectName() == QLatin1String("MainForm") && w->isVisible())
            owner = w;
    if (!owner)
        owner = QApplication::activeWindow();
    TMsgForm box(kind, heading, text, owner);
    // exec() blocks until the box closes; the box lives on the stack and is destroyed on return.
    box.exec();
}
} // namespace

void ShowInformation(const QString &heading, const QString &text)
{
    Show(TMsgForm::mkInformation, heading, text);
}

void ShowInformation(const QString &text)
{
    Show(TMsgForm::mkInformation, QStringLiteral("Information"), text);
}

void ShowWarning(const QString &heading, const QString &text)
{
    Show(TMsgForm::mkWarning, heading, text);
}

void SetMsgHook(TMsgHook hook)
{
    Hook() = std::move(hook);
}

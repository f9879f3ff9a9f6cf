/*
 * A page showing one text file read-only, with its full path as a selectable title, a word-wrap
 * checkbox and a Help button. AssignFile reads at most FMaxBytes of the file, decodes the bytes as
 * UTF-8 and adds a note when the rest is left out. It changes the page only once the file has
 * opened. UpdatePreferences gives the viewer the page's font and the read-only tint from the data
 * module's colour settings. A bare Esc calls OnClose when one is set, and otherwise closes the
 * page.
 */
#include "GeneralDlgFileViewer.h"

#include "GeneralDM.h"
#include "GeneralHelp.h"
#include "KrvWidgetsGraphics.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStringDecoder>
#include <QVBoxLayout>

TFileViewerForm::TFileViewerForm(QWidget *owner)
    : TAppPage(owner)
{
    setObjectName(QStringLiteral("TFileViewerForm"));
    FTitle = new QLabel(this);
    FTitle->setObjectName(QStringLiteral("TitleLbl"));
    FTitle->setTextInteractionFlags(Qt::TextSelectableByMouse);
    FViewer = new QPlainTextEdit(this);
    FViewer->setObjectName(QStringLiteral("FileMemo"));
    FViewer->setReadOnly(true);
    FWordWrapCB = new QCheckBox(QStringLiteral("&Word Wrap?"), this);
    FWordWrapCB->setObjectName(QStringLiteral("WordWrapCB"));
    FWordWrapCB->setToolTip(QStringLiteral("Toggle Word Wrap"));
    FWordWrapCB->setChecked(true);
    connect(FWordWrapCB, &QCheckBox::toggled, this, [this](bool on) { SetWordWrap(on); });
    FHelpBtn = new QPushButton(QStringLiteral("Help"), this);
    FHelpBtn->setObjectName(QStringLiteral("HelpBtn"));
    FHelpBtn->setToolTip(QStringLiteral("Help [F1]"));
    // With no focus policy, clicking Help leaves the focus where it was, so the help context still
    // follows the page.
    FHelpBtn->setFocusPolicy(Qt::NoFocus);
    // The help of the page, whatever control has the focus.
    connect(FHelpBtn, &QPushButton::clicked, this, [this] { ShowHelp(HelpContextOf(this)); });

    auto *bar = new QHBoxLayout;
    bar->addWidget(FWordWrapCB);
    bar->addStretch(1);
    bar->addWidget(FHelpBtn);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(6, 6, 6, 6);
    layout->addWidget(FTitle);
    layout->addWidget(FViewer, 1);
    layout->addLayout(bar);
    // The checkbox was checked before it was connected, so that change reached no handler; this
    // call puts the viewer in the wrapped state that the box shows.
    SetWordWrap(true);
    UpdatePreferences(true);
}

bool TFileViewerForm::AssignFile(const QString &FileName, int HelpContext)
{
    QFile file(FileName);
    if (!QFileInfo(FileName).isFile() || !file.open(QIODevice::ReadOnly))
        return false;
    // Asking for one byte past the limit shows whether the file goes on: with the default 4194304
    // the call returns up to 4194305 bytes, and any size above 4194304 means the file was cut.
    QByteArray bytes = file.read(FMaxBytes + 1);
    const bool cut = bytes.size() > FMaxBytes;
    if (cut) {
        bytes.truncate(FMaxBytes);
        // The cut falls back to just after the last newline so the view ends on a whole line; a
        // block with no newline at all keeps all FMaxBytes bytes.
        const qsizetype lastLine = bytes.lastIndexOf('\n');
        if (lastLine >= 0)
            bytes.truncate(lastLine + 1);
    }
    // The shipped files are UTF-8; a file in another encoding still shows, with replacement marks.
    // A character cut at the end is dropped by the decoder, not shown as a mark.
    QStringDecoder decode(QStringConverter::Utf8);
    QString text = decode(bytes);
    if (cut) {
        // The note always starts on a line of its own, even when the kept text did not end with a
        // newline.
        if (!text.isEmpty() && !text.endsWith(u'\n'))
            text += u'\n';
        // The limit is written in 1024-based units with no decimals.
        const QString size = locale().formattedDataSize(FMaxBytes, 0, QLocale::DataSizeTraditionalFormat);
        text += QStringLiteral("[Only the first %1 of this file are shown.]").arg(size);
    }
    // The name, title, text and help context change only here, after the open has succeeded.
    FFileName = QFileInfo(FileName).absoluteFilePath();
    FTitle->setText(QDir::toNativeSeparators(FFileName));
    FViewer->setPlainText(text);
    SetHelpContext(this, HelpContext);
    return true;
}

void TFileViewerForm::SetWordWrap(bool on)
{
    FViewer->setLineWrapMode(on ? QPlainTextEdit::WidgetWidth : QPlainTextEdit::NoWrap);
    // The horizontal bar is hidden while lines wrap and is always there otherwise; the vertical
    // bar always shows.
    FViewer->setHorizontalScrollBarPolicy(on ? Qt::ScrollBarAlwaysOff : Qt::ScrollBarAlwaysOn);
    FViewer->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
}

void TFileViewerForm::UpdatePreferences(bool FromMain)
{
    (void)FromMain;
    // Every font follows the page's (the UI font); the viewer is tinted as read-only.
    FViewer->setFont(font());
    if (TGeneralDM *dm = TGeneralDM::Instance()) {
        const QColor readOnly = ColorToQColor(dm->DefUICtrl()->ColorSettings()->ReadOnlyColor(), palette());
        // A setting that gives no valid colour leaves the viewer's palette as it was.
        if (readOnly.isValid()) {
            QPalette p = FViewer->palette();
            p.setColor(QPalette::Base, readOnly);
            // The text keeps a colour that reads on the tint in a dark desktop style too.
            p.setColor(QPalette::Text, readOnly.lightness() > 128 ? QColor(Qt::black) : QColor(Qt::white));
            FViewer->setPalette(p);
        }
    }
}

void TFileViewerForm::keyPressEvent(QKeyEvent *event)
{
    // Only Esc with no modifier is taken here; Shift+Esc and the like go on to the base page.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        if (OnClose)
            OnClose();
        else
            close();
        // Accepting the event stops Esc from travelling on to the parent widgets.
        event->accept();
        return;
    }
    TAppPage::keyPressEvent(event);
}

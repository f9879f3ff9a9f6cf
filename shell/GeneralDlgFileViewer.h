#pragma once
// The read-only text viewer of the Info panel, which shows the what's-new file.
//
//   viewer->AssignFile(WhatsNewFileName(), HelpContextWhatsNew);

#include "GeneralInterfaces.h"

#include <functional>

class QCheckBox;
class QLabel;
class QPlainTextEdit;
class QPushButton;

class TFileViewerForm : public TAppPage {
    Q_OBJECT
public:
    explicit TFileViewerForm(QWidget *owner = nullptr);

    // Shows the file with its full name as the title and takes the help context (0: none of its
    // own). A file that does not exist or cannot be read leaves the page as it was; the answer
    // tells whether it was loaded. A file longer than MaxBytes shows its first MaxBytes, up to the
    // last whole line, and then says that the rest is not shown.
    bool AssignFile(const QString &FileName, int HelpContext);

    // 4 MiB is hundreds of times any release history; a larger file is not one, and reading it
    // whole would hold the window and its memory for nothing.
    static constexpr qint64 DefaultMaxBytes = 4 * 1024 * 1024;
    void SetMaxBytes(qint64 bytes) { FMaxBytes = bytes; }

    void UpdatePreferences(bool FromMain) override;

    QString FileName() const { return FFileName; }
    QPlainTextEdit *Viewer() const { return FViewer; }
    QCheckBox *WordWrapCB() const { return FWordWrapCB; }
    QLabel *Title() const { return FTitle; }

    // What Esc does: the main window shows another page. Without it the page closes.
    std::function<void()> OnClose;

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    void SetWordWrap(bool on);

    QLabel *FTitle;
    QPlainTextEdit *FViewer;
    QCheckBox *FWordWrapCB;
    QPushButton *FHelpBtn;
    QString FFileName;
    qint64 FMaxBytes = DefaultMaxBytes;
};

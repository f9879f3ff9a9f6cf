/*
 * Runs Qt's own save dialog with an extra encoding combo box, and reports the chosen file and
 * encoding. The dialog starts from the settings and writes the chosen name and encoding back into
 * them only when the user accepts.
 */
#include "GeneralSaveDialog.h"

#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>

namespace {
// "Text File|*.txt" → "Text File (*.txt)": the dialog's filter in Qt's notation.
QStringList QtFilters(const QString &filter)
{
    // For example, "Text|*.txt;*.log|All|*.*" gives "Text (*.txt *.log)" and "All (*.*)"; a last
    // name that has no pattern is dropped.
    QStringList out;
    const QStringList parts = filter.split(u'|');
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2)
        out << parts[i] + QStringLiteral(" (") + QString(parts[i + 1]).replace(u';', u' ') + u')';
    return out;
}
} // namespace

TSaveChoice RunSaveTextDialog(TSaveDialogSettings &settings, QWidget *owner)
{
    QFileDialog dialog(owner);
    dialog.setObjectName(QStringLiteral("SaveDialog"));
    // Qt's own dialog, since the platform's cannot take the encoding choice.
    dialog.setOption(QFileDialog::DontUseNativeDialog, true);
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setDefaultSuffix(settings.DefaultExt);
    dialog.setNameFilters(QtFilters(settings.Filter));
    const QFileInfo last(settings.FileName);
    // The folder of the last saved file when its path is absolute, otherwise the initial folder
    // from the settings.
    dialog.setDirectory(last.isAbsolute() ? last.absolutePath() : settings.InitialDir);
    dialog.selectFile(last.fileName());
    dialog.setSizeGripEnabled(true);

    auto *combo = new QComboBox(&dialog);
    combo->setObjectName(QStringLiteral("EncodingCombo"));
    combo->addItems(settings.Encodings);
    combo->setCurrentIndex(std::clamp(settings.EncodingIndex, 0, static_cast<int>(settings.Encodings.size()) - 1));
    // The combo box is added as a new last row of the dialog's grid. If the layout is not a grid,
    // the combo box is not shown, but its index is still read.
    if (auto *grid = qobject_cast<QGridLayout *>(dialog.layout())) {
        const int row = grid->rowCount();
        grid->addWidget(new QLabel(QStringLiteral("Encoding:"), &dialog), row, 0);
        grid->addWidget(combo, row, 1);
    }

    TSaveChoice choice;
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return choice;
    choice.accepted = true;
    choice.fileName = dialog.selectedFiles().constFirst();
    // Clamped so that any index maps to a valid TLogEncoding.
    choice.encoding = static_cast<TLogEncoding>(std::clamp(combo->currentIndex(), 0, LogEncodingCount - 1));
    settings.FileName = choice.fileName;
    settings.EncodingIndex = combo->currentIndex();
    return choice;
}

#pragma once
// The shared save dialog for text files, with the choice of encoding.

#include "GeneralDM.h"
#include "GeneralLogText.h"

#include <QString>

class QWidget;

struct TSaveChoice {
    bool accepted = false;
    QString fileName;
    TLogEncoding encoding = leANSI;
};

// Runs the dialog modally with the settings; on OK the settings remember the name and encoding
// for the next time.
TSaveChoice RunSaveTextDialog(TSaveDialogSettings &settings, QWidget *owner);

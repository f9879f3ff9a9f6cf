/*
 * Keeps the panel's links to a formatter and a UI control and turns a replacement, change or loss
 * of either into a call of the matching virtual hook, which by default repaints.
 */
#include "KrvWidgetsPanels.h"

#include "KrvFormattersComponents.h"

TKrvBasePanel::TKrvBasePanel(QWidget *parent)
    : QWidget(parent)
{
}

TKrvBasePanel::~TKrvBasePanel() = default;

void TKrvBasePanel::SetFormatter(TKrvFormatter *value)
{
    if (FFormatter.Set(value))
        FormatterChanged();
}

void TKrvBasePanel::SetUICtrl(TKrvUICtrl *value)
{
    if (FUICtrl.Set(value))
        UICtrlChanged();
}

void TKrvBasePanel::ComponentDestroyed(QObject *sender)
{
    // The formatter link is tried first; the UI control link is tried only when it does not match.
    if (FFormatter.Forget(sender))
        FormatterChanged();
    else if (FUICtrl.Forget(sender))
        UICtrlChanged();
}

void TKrvBasePanel::ComponentChanged(QObject *sender)
{
    // Without this check, a null sender would equal an empty link's null pointer and run a hook
    // spuriously.
    if (!sender)
        return;
    if (sender == static_cast<QObject *>(FFormatter.get()))
        FormatterChanged();
    else if (sender == static_cast<QObject *>(FUICtrl.get()))
        UICtrlChanged();
}

#pragma once
// The navigation bar: four panels of captioned items. The active panel's item list fills the bar;
// below a splitter grip, SplitterPosition panels are shown as large buttons and the rest as small
// buttons in one row. Collapsed, the bar is a narrow strip captioned "Modules".

#include "GeneralIcons.h"

#include <QList>
#include <QString>
#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QStackedWidget;
class QToolButton;
class QVBoxLayout;
class QHBoxLayout;

class TNavBar : public QWidget {
    Q_OBJECT
public:
    static constexpr int ExpandedWidth = 220;
    static constexpr int CollapsedWidth = 30;

    explicit TNavBar(QWidget *parent = nullptr);

    // Panels and items are added once, in order.
    int AddPanel(const QString &caption, const QString &hint, TAppIcon icon);
    QListWidget *ItemList(int panel) const;
    int PanelCount() const { return static_cast<int>(FPanels.size()); }
    QString PanelCaption(int panel) const;

    int ActivePanel() const { return FActive; }
    // Shows the panel's list. A change made by the user or by a shortcut (notify) is reported
    // through OnPanelOpened; a change made to follow a shown page is not.
    void SetActivePanel(int panel, bool notify);
    // Selects the item without reporting it.
    void HighlightItem(int panel, int item);
    int HighlightedItem(int panel) const;

    bool Collapsed() const { return FCollapsed; }
    void SetCollapsed(bool value);
    // How many panels are shown as large buttons, 0 to the panel count.
    int SplitterPosition() const { return FSplitterPosition; }
    void SetSplitterPosition(int value);

    void SetBarFont(const QFont &font);
    QToolButton *PanelButton(int panel) const;
    QToolButton *CollapseButton() const { return FCollapseBtn; }

    // The user (or a shortcut) opened a panel.
    std::function<void(int panel)> OnPanelOpened;
    // The user chose an item of a panel's list.
    std::function<void(int panel, int item)> OnItemChosen;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // Images follow the palette of the display style.
    void changeEvent(QEvent *event) override;

private:
    struct Panel {
        QString caption;
        QString hint;
        TAppIcon icon;
        QListWidget *list = nullptr;
        QToolButton *large = nullptr;
        QToolButton *small = nullptr;
    };
    void UpdateButtons();
    void UpdateIcons();

    QList<Panel> FPanels;
    int FActive = -1;
    bool FCollapsed = false;
    int FSplitterPosition = 4;
    bool FHighlighting = false;
    bool FJustChosen = false;

    QLabel *FCaption;
    QLabel *FCollapsedCaption;
    QToolButton *FCollapseBtn;
    QStackedWidget *FLists;
    QWidget *FGrip;
    QVBoxLayout *FLargeButtons;
    QHBoxLayout *FSmallButtons;
    QWidget *FSmallRow;
    int FGripStartY = 0;
    int FGripStartPosition = 0;
};

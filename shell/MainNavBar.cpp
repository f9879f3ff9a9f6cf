/*
 * Builds the navigation bar as a vertical stack: a header with the caption and a collapse button,
 * a stacked widget holding one item list per panel, a drag grip, a column of large panel buttons
 * and a row of small ones. AddPanel creates each panel's list and its two buttons and appends them
 * to FPanels, so panel indexes, stack pages and button order always agree. Every state change
 * (active panel, collapsed, splitter position) ends in UpdateButtons, which derives all visibility
 * and checked states from FActive, FCollapsed and FSplitterPosition. User choices in the lists
 * reach OnItemChosen, while HighlightItem selects rows with FHighlighting set and signals blocked,
 * so a selection made from code is not reported back.
 */
#include "MainNavBar.h"
#include "GeneralDS.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalBlocker>
#include <QStackedWidget>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The splitter's grip: a row of dots across a thin bar.
class TGrip : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        p.fillRect(rect(), palette().color(QPalette::Button));
        p.setPen(palette().color(QPalette::Mid));
        p.drawLine(0, 0, width(), 0);
        p.setBrush(palette().color(QPalette::Dark));
        p.setPen(Qt::NoPen);
        const int cx = width() / 2;
        // Seven 2 by 2 dots, i from -3 to 3, spaced 4 pixels apart, so their left edges run from
        // 12 pixels left of the centre to 12 pixels right of it.
        for (int i = -3; i <= 3; ++i)
            p.drawRect(cx + i * 4, height() / 2 - 1, 2, 2);
    }
};

// A caption written bottom to top, for the collapsed bar.
class TVerticalLabel : public QLabel {
public:
    using QLabel::QLabel;
    // The text is drawn a quarter turn rotated, so the plain label's hint is swapped: a caption
    // that needs 80 by 16 asks for 16 by 80.
    QSize sizeHint() const override
    {
        const QSize s = QLabel::sizeHint();
        return {s.height(), s.width()};
    }
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter p(this);
        // Moving the origin to the bottom edge and turning -90 degrees makes x run upward, so the
        // drawing rectangle is height() long along the text and width() across it.
        p.translate(0, height());
        p.rotate(-90);
        p.setPen(palette().color(QPalette::WindowText));
        p.drawText(QRect(0, 0, height(), width()), Qt::AlignCenter, text());
    }
};

// Height of each large button, the base of the small buttons' 30 by 26 size, and the drag distance
// that moves the splitter by one step in eventFilter.
const int kButtonHeight = 30;
} // namespace

TNavBar::TNavBar(QWidget *parent)
    : QWidget(parent)
{
    setObjectName(QStringLiteral("NavBar"));
    setAutoFillBackground(true);
    setFixedWidth(ExpandedWidth);

    FCaption = new QLabel(this);
    FCaption->setObjectName(QStringLiteral("NavBarCaption"));
    QFont bold = FCaption->font();
    bold.setBold(true);
    FCaption->setFont(bold);
    FCollapseBtn = new QToolButton(this);
    FCollapseBtn->setObjectName(QStringLiteral("NavBarCollapseBtn"));
    FCollapseBtn->setAutoRaise(true);
    FCollapseBtn->setFocusPolicy(Qt::NoFocus);
    connect(FCollapseBtn, &QToolButton::clicked, this, [this] { SetCollapsed(!FCollapsed); });
    auto *header = new QHBoxLayout;
    header->setContentsMargins(6, 2, 2, 2);
    header->addWidget(FCaption, 1);
    header->addWidget(FCollapseBtn);

    // Starts hidden; UpdateButtons shows it in place of the header caption and the lists once the
    // bar is collapsed.
    FCollapsedCaption = new TVerticalLabel(NavBarCollapsedCaption, this);
    FCollapsedCaption->setObjectName(QStringLiteral("NavBarCollapsedCaption"));
    FCollapsedCaption->setFont(bold);
    FCollapsedCaption->hide();

    FLists = new QStackedWidget(this);
    FGrip = new TGrip(this);
    FGrip->setObjectName(QStringLiteral("NavBarSplitter"));
    FGrip->setFixedHeight(6);
    FGrip->setCursor(Qt::SizeVerCursor);
    FGrip->setToolTip(QStringLiteral("Drag to show more or fewer panel buttons"));
    // Routes the grip's mouse presses and moves to eventFilter below, which turns a vertical drag
    // into a splitter position.
    FGrip->installEventFilter(this);
    FLargeButtons = new QVBoxLayout;
    FLargeButtons->setSpacing(1);
    FSmallRow = new QWidget(this);
    FSmallButtons = new QHBoxLayout(FSmallRow);
    FSmallButtons->setContentsMargins(2, 2, 2, 2);
    FSmallButtons->setSpacing(2);
    // The stretch goes in before any button, so the small buttons added later gather at the far
    // end of the row, or at the bottom of the column when collapsed.
    FSmallButtons->addStretch();

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(header);
    layout->addWidget(FCollapsedCaption, 1, Qt::AlignHCenter);
    layout->addWidget(FLists, 1);
    layout->addWidget(FGrip);
    layout->addLayout(FLargeButtons);
    layout->addWidget(FSmallRow);
    // Sets the initial visibility while no panel exists yet; the splitter position is limited to
    // the panel count there, so an empty bar shows no buttons.
    UpdateButtons();
}

int TNavBar::AddPanel(const QString &caption, const QString &hint, TAppIcon icon)
{
    // The index is the count before appending, so it equals the panel's position in FPanels and in
    // FLists; the lambdas below capture it by value.
    const int index = PanelCount();
    Panel p;
    p.caption = caption;
    p.hint = hint;
    p.icon = icon;
    p.list = new QListWidget(FLists);
    p.list->setObjectName(caption + QStringLiteral("List"));
    p.list->setAccessibleName(caption);
    p.list->setFrameShape(QFrame::NoFrame);
    p.list->setSpacing(2);
    p.list->setIconSize(QSize(16, 16));
    FLists->addWidget(p.list);
    connect(p.list, &QListWidget::currentRowChanged, this, [this, index](int row) {
        // Row -1 means the list has no current row, which is not a choice; while HighlightItem
        // runs, a row change comes from code and is not reported.
        if (FHighlighting || row < 0)
            return;
        // The click that moved the selection follows at once; it must not choose the item twice.
        FJustChosen = true;
        // The flag is cleared on the next pass of the event loop, after the itemClicked of the
        // same click has been delivered and skipped.
        QTimer::singleShot(0, this, [this] { FJustChosen = false; });
        if (OnItemChosen)
            OnItemChosen(index, row);
    });
    // Clicking the row that is already current emits no currentRowChanged, so this handler is what
    // reopens that item's page.
    connect(p.list, &QListWidget::itemClicked, this, [this, index](QListWidgetItem *item) {
        // A click on the highlighted item shows its page again.
        if (FHighlighting || FJustChosen || !OnItemChosen)
            return;
        // The row is looked up from the item because the list may have been filled after this
        // connection was made.
        OnItemChosen(index, FPanels[index].list->row(item));
    });
    // Captures caption, hint and icon by reference; this is safe only because the lambda is called
    // twice right below, while they are still alive.
    const auto makeButton = [&](bool large) {
        auto *b = new QToolButton(this);
        b->setObjectName(caption + (large ? QStringLiteral("PanelBtn") : QStringLiteral("PanelSmallBtn")));
        b->setIcon(AppIcon(icon));
        b->setToolTip(hint);
        b->setCheckable(true);
        b->setAutoRaise(true);
        b->setFocusPolicy(Qt::NoFocus);
        if (large) {
            b->setText(caption);
            b->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
            b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
            b->setFixedHeight(kButtonHeight);
        } else {
            b->setAccessibleName(caption);
            b->setFixedSize(kButtonHeight, kButtonHeight - 4);
        }
        // Buttons are checkable, so a click on the active panel's button unchecks it;
        // SetActivePanel then runs UpdateButtons, which checks it again.
        connect(b, &QToolButton::clicked, this, [this, index] { SetActivePanel(index, true); });
        return b;
    };
    p.large = makeButton(true);
    p.small = makeButton(false);
    FLargeButtons->addWidget(p.large);
    FSmallButtons->addWidget(p.small);
    FPanels << p;
    // The first panel added becomes active without a call to SetActivePanel, so its caption is set
    // here and OnPanelOpened is not called.
    if (FActive < 0) {
        FActive = 0;
        FCaption->setText(caption);
    }
    UpdateButtons();
    return index;
}

QListWidget *TNavBar::ItemList(int panel) const
{
    // An index outside 0 to PanelCount()-1 gives null, which HighlightItem and HighlightedItem
    // rely on to ignore bad panels.
    return panel >= 0 && panel < PanelCount() ? FPanels[panel].list : nullptr;
}

QString TNavBar::PanelCaption(int panel) const
{
    return panel >= 0 && panel < PanelCount() ? FPanels[panel].caption : QString();
}

QToolButton *TNavBar::PanelButton(int panel) const
{
    return panel >= 0 && panel < PanelCount() ? FPanels[panel].large : nullptr;
}

void TNavBar::SetActivePanel(int panel, bool notify)
{
    // Out-of-range panels are ignored, leaving the active panel and the buttons unchanged.
    if (panel < 0 || panel >= PanelCount())
        return;
    const bool changed = panel != FActive;
    FActive = panel;
    FLists->setCurrentIndex(panel);
    FCaption->setText(FPanels[panel].caption);
    UpdateButtons();
    // The layout is refreshed even for the same panel, but the callback fires only for a real
    // change that was asked to be reported.
    if (changed && notify && OnPanelOpened)
        OnPanelOpened(panel);
}

void TNavBar::HighlightItem(int panel, int item)
{
    QListWidget *list = ItemList(panel);
    if (!list)
        return;
    // The flag guards both list handlers; the blocker alone would already stop currentRowChanged
    // for this list.
    FHighlighting = true;
    {
        const QSignalBlocker block(list);
        list->setCurrentRow(item);
    }
    list->viewport()->update();
    FHighlighting = false;
}

int TNavBar::HighlightedItem(int panel) const
{
    QListWidget *list = ItemList(panel);
    // Gives -1 both for a bad panel and for a list with no current row.
    return list ? list->currentRow() : -1;
}

void TNavBar::SetCollapsed(bool value)
{
    if (value == FCollapsed)
        return;
    FCollapsed = value;
    // Switches the fixed width between 220 and 30 pixels; UpdateButtons then swaps the captions
    // and turns every panel into a small button.
    setFixedWidth(FCollapsed ? CollapsedWidth : ExpandedWidth);
    UpdateButtons();
}

void TNavBar::SetSplitterPosition(int value)
{
    // With four panels, 6 becomes 4 and -2 becomes 0; an unchanged value returns early and skips
    // the relayout.
    value = std::clamp(value, 0, std::max(0, PanelCount()));
    if (value == FSplitterPosition)
        return;
    FSplitterPosition = value;
    UpdateButtons();
}

void TNavBar::SetBarFont(const QFont &font)
{
    setFont(font);
    QFont bold = font;
    bold.setBold(true);
    FCaption->setFont(bold);
    FCollapsedCaption->setFont(bold);
    // Small buttons show only an icon, so only the lists and the large buttons take the font.
    for (const Panel &p : FPanels) {
        p.list->setFont(font);
        p.large->setFont(font);
    }
}

void TNavBar::UpdateButtons()
{
    FCaption->setVisible(!FCollapsed);
    FCollapsedCaption->setVisible(FCollapsed);
    FLists->setVisible(!FCollapsed);
    FGrip->setVisible(!FCollapsed);
    FCollapseBtn->setIcon(AppIcon(FCollapsed ? TAppIcon::Expand : TAppIcon::Collapse));
    FCollapseBtn->setToolTip(FCollapsed ? QStringLiteral("Expand") : QStringLiteral("Collapse"));
    // FSplitterPosition starts at 4 and may exceed the panels added so far, so the count caps it
    // here.
    const int position = std::min(FSplitterPosition, PanelCount());
    for (int i = 0; i < PanelCount(); ++i) {
        const Panel &p = FPanels[i];
        p.large->setChecked(i == FActive);
        p.small->setChecked(i == FActive);
        // Collapsed, every panel is a small button in a column.
        p.large->setVisible(!FCollapsed && i < position);
        // With four panels and position 2, panels 0 and 1 are large buttons and panels 2 and 3
        // small; at position 4 all are large and the small row is hidden.
        p.small->setVisible(FCollapsed || i >= position);
    }
    FSmallButtons->setDirection(FCollapsed ? QBoxLayout::TopToBottom : QBoxLayout::LeftToRight);
    FSmallRow->setVisible(FCollapsed || position < PanelCount());
}

bool TNavBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != FGrip)
        return QWidget::eventFilter(watched, event);
    // Dragging the grip by one button height shows one large button more or fewer.
    if (event->type() == QEvent::MouseButtonPress) {
        auto *me = static_cast<QMouseEvent *>(event);
        // Global coordinates are used because the grip itself moves as large buttons appear or
        // vanish during the drag.
        FGripStartY = static_cast<int>(me->globalPosition().y());
        FGripStartPosition = FSplitterPosition;
        return true;
    }
    if (event->type() == QEvent::MouseMove && (static_cast<QMouseEvent *>(event)->buttons() & Qt::LeftButton)) {
        auto *me = static_cast<QMouseEvent *>(event);
        const int dy = static_cast<int>(me->globalPosition().y()) - FGripStartY;
        // Integer division truncates toward zero: dragging up 65 pixels gives dy -65 and shows two
        // more large buttons; dragging down 45 gives 1 and shows one fewer.
        SetSplitterPosition(FGripStartPosition - dy / kButtonHeight);
        return true;
    }
    return QWidget::eventFilter(watched, event);
}

void TNavBar::UpdateIcons()
{
    // Icons are fetched again from AppIcon for every button, since the images follow the palette.
    for (const Panel &p : FPanels) {
        p.large->setIcon(AppIcon(p.icon));
        p.small->setIcon(AppIcon(p.icon));
    }
    FCollapseBtn->setIcon(AppIcon(FCollapsed ? TAppIcon::Expand : TAppIcon::Collapse));
}

void TNavBar::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::PaletteChange)
        UpdateIcons();
    // The base handler still runs for every event, including palette changes.
    QWidget::changeEvent(event);
}

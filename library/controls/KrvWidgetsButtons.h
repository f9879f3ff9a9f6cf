#pragma once
// Small buttons of the library's controls: a speed button that repeats its click while held, and
// the spin button of the spin edits (an up and a down speed button, one above the other).

#include <QToolButton>
#include <QWidget>
#include <functional>

class TKrvSpeedButton : public QToolButton {
    Q_OBJECT
public:
    explicit TKrvSpeedButton(QWidget *parent = nullptr);
    // While the mouse holds the button down it clicks again each time this many milliseconds have
    // passed; 0 clicks once.
    int Interval() const { return FInterval; }
    void SetInterval(int value);

private:
    int FInterval = 400;
};

class TKrvSpinButton : public QWidget {
    Q_OBJECT
public:
    using TNotifyEvent = std::function<void(QObject *sender)>;

    explicit TKrvSpinButton(QWidget *parent = nullptr);

    TKrvSpeedButton *UpButton() const { return FUp; }
    TKrvSpeedButton *DownButton() const { return FDown; }

    TNotifyEvent OnUpClick;
    TNotifyEvent OnDownClick;

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    TKrvSpeedButton *FUp;
    TKrvSpeedButton *FDown;
};

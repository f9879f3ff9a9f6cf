#pragma once
// The information page of the Info panel: the program's name, version and release date, the data
// and executable folders, and a button that opens the data folder in the desktop's file manager.

#include "GeneralInterfaces.h"

#include <functional>

class QLabel;
class QPushButton;
class QUrl;

class TSplashForm : public TAppPage {
    Q_OBJECT
public:
    explicit TSplashForm(QWidget *owner = nullptr);

    void UpdatePreferences(bool FromMain) override;

    QLabel *Header() const { return FHeader; }
    QLabel *DataFolderLabel() const { return FDataFolder; }
    QPushButton *OpenDataFolderBtn() const { return FOpenBtn; }

    // Replaces QDesktopServices::openUrl for the button (tests record the URL this way); it
    // answers whether the folder could be opened. Empty restores the desktop's handler.
    static void SetOpenUrlHook(std::function<bool(const QUrl &)> hook);

private:
    void OpenDataFolder();

    QLabel *FHeader;
    QLabel *FVersion;
    QLabel *FReleaseDate;
    QLabel *FDataFolder;
    QLabel *FAppFolder;
    QPushButton *FOpenBtn;
};

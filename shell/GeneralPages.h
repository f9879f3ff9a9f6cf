#pragma once
// The page classes the main window can create, one creator per module. A module whose page is not
// built yet has no creator: its navigation item is shown disabled and showing it leaves the host
// area empty.
//
// A page issue adds its creator to the table in GeneralPages.cpp.

#include "GeneralDS.h"

#include <functional>

class TAppPage;
class QWidget;
class IMainWindow;

using TPageCreator = std::function<TAppPage *(QWidget *owner, IMainWindow *mainWindow)>;

bool PageAvailable(TAppModule module);
// Null when the module has no page yet.
TAppPage *CreatePage(TAppModule module, QWidget *owner, IMainWindow *mainWindow);

// Replaces a creator (tests host their own pages this way); an empty creator removes it.
void SetPageCreator(TAppModule module, TPageCreator creator);

#pragma once
// Pictures of the controller's window for machines without a display: taken once the first
// synchronisation and one poll after it are over, so that they show what a user sees.
#include <QString>
#include <functional>

class TQuarloServiceController_Main;

// Waits until the window's first synchronisation is over and no call to the service runs,
// polls once, and saves a picture of the window into FileName; when InfoFileName is not
// empty, then opens the information box and saves its picture there too. Done receives
// whether every picture was saved. Returns at once; the event loop does the rest.
void SaveControllerPictures(TQuarloServiceController_Main& Window, const QString& FileName,
                            const QString& InfoFileName, std::function<void(bool Saved)> Done);

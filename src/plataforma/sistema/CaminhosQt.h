#pragma once

// Qt looks for its configuration (qt.conf, qt6.conf) and for plug-ins in the application's folder,
// which any user of a shared install may write: a qt.conf planted there would be obeyed, and a
// plug-in folder beside the program loaded as code of the user's.
namespace CaminhosQt {

// Called first thing in main, before the application object exists: Qt takes its configuration
// from the program's own resource (the paths of the Qt it was built with) and its plug-ins only
// from the system's plug-in folder and the folders the user's own QT_PLUGIN_PATH names; the
// application's folder is left out even once the application object exists.
// QT_QPA_PLATFORM_PLUGIN_PATH keeps working.
void Fixa();

}  // namespace CaminhosQt

// The web engine speaks German, whatever the user's locale: its own pages
// (a page that cannot be reached or found), its menus and its dialogs come in
// German, and every page is asked for in German first.
#pragma once

class QWebEngineProfile;

namespace WebEngineGerman {

// Adds the German locale to the start flags of the engine
// (QTWEBENGINE_CHROMIUM_FLAGS), unless they name a language already. The
// engine reads them once, when its first profile or page is made; this
// library does it as it loads.
void vStartInGerman();

// The profile sends "de" as the accepted language.
void vAskForGerman(QWebEngineProfile& clProfile);

} // namespace WebEngineGerman

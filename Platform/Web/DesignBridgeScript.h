// The script the visual editor runs in its own script world of the page: it
// switches the page to design mode, carries out the editor's numbered
// commands and pushes the editing state to the host after every change. The
// template's own scripts run in no world at all and never see the bridge.
#pragma once

#include <QString>

namespace DesignBridgeScript {

QString clStrSource();

} // namespace DesignBridgeScript

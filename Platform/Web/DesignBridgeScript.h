// The scripts the visual editor runs in its own script world of the page: they
// switch the page to design mode, carry out the editor's numbered commands and
// push the editing state to the host after every change. The template's own
// scripts run in no world at all and never see the bridge.
#pragma once

#include <QString>

namespace DesignBridgeScript {

QString clStrSource();
// Runs when the document is created: keeps the page out of layout until it is
// parsed, and switches it to design mode before it is first styled. The engine
// hands a page from the editor's scheme to the parser in small pieces and lays
// out what it has after each, so a large template would be laid out many times
// over while it arrives; hidden, it is laid out once.
QString clStrParseFirstSource();

} // namespace DesignBridgeScript

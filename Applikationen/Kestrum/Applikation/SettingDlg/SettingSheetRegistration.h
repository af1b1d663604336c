// Puts the settings sheet behind the menu command "&Grundeinstellungen...".
#pragma once

void vRegisterSettingSheet();

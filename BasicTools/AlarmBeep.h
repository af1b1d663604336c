// The warning beep of rejected input.
#pragma once

// The beep depends on the platform family, asked once per process: ten
// message beeps on the old consumer family, one on the NT family, none on
// any other. This system runs on neither family, so the core stays silent;
// a user interface that wants a sound gives it at its own level.
void vAlarmBeep();

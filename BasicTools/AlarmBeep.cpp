#include "BasicTools/AlarmBeep.h"

void vAlarmBeep()
{
    // No platform family with a message beep: nothing to sound.
}

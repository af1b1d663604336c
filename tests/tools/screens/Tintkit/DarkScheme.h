// A dark colour scheme for the pictures that show how the scheme draws on
// dark grounds; vSetDefaultColors brings the built-in scheme back.
#pragma once

void vLoadScreensDarkScheme();

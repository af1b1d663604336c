#!/bin/sh
# A browser program that starts and never shows a window of its own: it
# notes its process id and command line in $PAGEPEEK_STAND_IN_NOTE, then
# waits to be ended.
printf '%s %s\n' "$$" "$*" > "$PAGEPEEK_STAND_IN_NOTE.tmp" && mv "$PAGEPEEK_STAND_IN_NOTE.tmp" "$PAGEPEEK_STAND_IN_NOTE"
exec sleep 3600

// The data model's batch-update flag: operations that change many records
// (an archive import, the regeneration of invalid records, a selection
// handler opening its data view) set it for their duration; while it is set,
// code that would deliver the queued change notifications leaves them queued.
#pragma once

extern bool g_fBatchUpdate;

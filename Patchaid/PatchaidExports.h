// The hooks of Patchaid, with C linkage: each takes the open project
// database and one pointer argument and answers 1 for success, 0 for
// failure. The version pair is the installed update number and the one being
// installed or rolled back.
#pragma once

class CDaoDatabase;
class COleDateTime;

extern "C" {
int fGetVersion(CDaoDatabase* pclDatabase, char* pszVersion256);
int fGetUpdateDate(CDaoDatabase* pclDatabase, COleDateTime* pclDate);
int fSetUpdateDate(CDaoDatabase* pclDatabase, COleDateTime* pclDate);
int fGetUpdateVersion(CDaoDatabase* pclDatabase, int* piVersion);
int fSetUpdateVersion(CDaoDatabase* pclDatabase, int* piVersion);
int fPreUpdate(CDaoDatabase* pclDatabase, int* piVersionPair);
int fPostUpdate(CDaoDatabase* pclDatabase, int* piVersionPair);
int fPreRollback(CDaoDatabase* pclDatabase, int* piVersionPair);
int fPostRollback(CDaoDatabase* pclDatabase, int* piVersionPair);
void vImport();
}

// The data views of the project below the "Datensicht" root entry (without
// the built-in view of the documents), each with a picture by whether its
// database and its SQL command are valid.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/TreeHandler/CTableTreeHandler.h"

class CDataViewTree : public CTableTreeHandler {
public:
    CDataViewTree();

    // The picture of the validity code DBValid + 2 x SQLValid.
    static int iDataViewPicture(long lValidity);

protected:
    void vFill() override;
    void vRefresh() override;

private:
    static long lValidityOf(CDB& clDataView);
};

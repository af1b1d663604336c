// What the tag link view does for its property list and the rows in it:
// record and check a change, show a row's description, give a parameter's
// default value. The list and the rows know the view only through this.
#pragma once

#include <QString>

class CDBCodingParameter;
class CIPCValue;

class CTagListOwner {
public:
    virtual ~CTagListOwner() = default;
    virtual void vSetModified(bool fModified) = 0;
    // Checks every row; reasons appended when wanted; fRebuild adapts the
    // rows of indexed parameters to their Index rows.
    virtual bool ValidateData(QString* pclStrReasons, bool fRebuild) = 0;
    virtual void vSetDescription(const QString& clStrText) = 0;
    // The default of the parameter record's current row.
    virtual void vGetDefaultValue(CDBCodingParameter* pclParameter, CIPCValue* pclValue) = 0;
};

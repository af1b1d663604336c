// The row of one action parameter in the tag link view's property list: the
// parameter's Properties, type and identity, the display name of indexed
// parameters ("  01 - Bild "), the typing check of its type, and the
// normalisation of a drop-down value against its list. Each parameter type
// has its row class derived from it.
#pragma once

#include "UiTools/PropertyList/CPropertyRow.h"

class CDaoDatabase;
class CTagListOwner;
class CTagPropertyList;

struct SParameterRowArgs {
    CDaoDatabase* pclDatabase = nullptr;
    QString clStrName;
    QString clStrGroup;
    QString clStrToolTip;
    CIPCValue clValue;
    QString clStrProperties;
    CTagPropertyList* pclList = nullptr;
    QString clStrIndexName;
    int iIndex = 0;
    int iPosition = 0;
};

class CParameterRow : public CPropertyRow {
    Q_OBJECT
public:
    CParameterRow(const SParameterRowArgs& clArgs, int iType, int iFlags);

    bool fShowAt(const QRect& clCell) override;
    void vInit() override;
    bool fIsValid(const CIPCValue& clValue) override;
    QString cStrGetKey() const override;

    int iGetType() const override { return m_iType; }
    QString cStrGetProperties() const override { return m_clStrProperties; }
    QString cStrGetIndexName() const override { return m_clStrIndexName; }
    int iGetIndex() const override { return m_iIndex; }
    QString cStrGetParameterName() const override { return m_clStrParameterName; }

    void vSetParameterId(long lId) { m_lParameterId = lId; }
    long lGetParameterId() const { return m_lParameterId; }
    void vSetPosition(int iPosition) { m_iOwnPosition = iPosition; }
    int iGetOwnPosition() const { return m_iOwnPosition; }
    CDaoDatabase* pclGetDatabase() const { return m_pclDatabase; }
    // The number of option or field names a mask of the row covers; 0 for
    // rows without names.
    virtual int iGetNameCount() const { return 0; }
    // A reference the value list could not account for: shown as
    // "Ungültiger Wert!" and never stored.
    bool fIsUnresolved() const;

protected:
    CTagPropertyList* pclGetTagList() const;
    CTagListOwner* pclGetOwner() const;
    // The list entry that takes the value's place: the first equal one.
    void vNormaliseValue();

private:
    QString m_clStrProperties;
    QString m_clStrIndexName;
    QString m_clStrParameterName;
    int m_iIndex;
    int m_iOwnPosition = 0;
    long m_lParameterId = 0;
    CDaoDatabase* m_pclDatabase;
    int m_iType;
};

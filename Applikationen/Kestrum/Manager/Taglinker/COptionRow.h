// The common part of the two selection rows: the options as names of a mask,
// and the parameters that depend on one option, enabled while it is chosen
// and otherwise reset to their default and disabled.
#pragma once

#include "Applikationen/Kestrum/Manager/Taglinker/CParameterRow.h"

#include <QStringList>

#include <memory>

class CDBCodingParameter;

class COptionRow : public CParameterRow {
    Q_OBJECT
public:
    COptionRow(const SParameterRowArgs& clArgs, int iType, int iFlags);
    ~COptionRow() override;

    // Opens (or requeries) the parameters that depend on this one.
    void vSetDatabase(CDaoDatabase* pclDatabase);
    void vSetValue(const CIPCValue& clValue, bool fFromEdit) override;
    void vEnable(bool fEnable) override;
    void vEllipsisClicked() override;
    void vUpdateDependents() override;
    int iGetNameCount() const override { return static_cast<int>(m_clStrAryNames.size()); }
    QString cStrJoinNames(int iMask) const;

protected:
    // Whether the value is a mask over the option names.
    virtual bool fIsMask() const = 0;
    // Whether the dependent's option (its DependsIndex) is chosen.
    virtual bool fIsOptionChosen(long lDependsIndex) const;

    QStringList m_clStrAryNames;
    int m_iMinimum = 0;
    int m_iMaximum = 0;

private:
    void vUpdateDependent(CPropertyRow* pclRow, int iRowIndex);

    std::unique_ptr<CDBCodingParameter> m_pclDependents;
};

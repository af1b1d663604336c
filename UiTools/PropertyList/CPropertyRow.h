// One row of the property list: a name in the first column and an in-place
// editor for the value in the second. Rows carry a category (group), a tool
// tip and a position that orders the categories. The accessors of parameter
// rows answer empty here; the tag link view's rows override them.
#pragma once

#include "UiTools/PropertyList/CInPlaceControl.h"

#include <memory>

class CPropertyList;
class CPropertyRow;

// A row the list lets go of is deleted once the event that may be running
// inside it (its timer, its focus loss, which report changes to the owner of
// the list) has returned.
struct SPropertyRowDeleter {
    void operator()(CPropertyRow* pclRow) const;
};
using CPropertyRowPtr = std::unique_ptr<CPropertyRow, SPropertyRowDeleter>;

class CPropertyRow : public CInPlaceControl {
    Q_OBJECT
public:
    CPropertyRow(const QString& clStrName, const QString& clStrGroup, const QString& clStrToolTip,
                 const CIPCValue& clValue, int iFlags, int iPosition, CPropertyList* pclList);

    const QString& cStrGetName() const { return m_clStrName; }
    void vSetName(const QString& clStrName) { m_clStrName = clStrName; }
    const QString& cStrGetGroup() const { return m_clStrGroup; }
    const QString& cStrGetToolTip() const { return m_clStrToolTip; }
    int iGetPosition() const { return m_iPosition; }
    CPropertyList* pclGetList() const { return m_pclList; }

    bool fIsGroup() const override;
    bool fIsExpanded() const override;
    void vToggle() override;
    QString cStrGetKey() const override;
    void TextChanged() override;
    // Tab and Shift+Tab open the next or previous value row's editor.
    bool KeyDown(int iKey) override;
    // The icon area of the value cell: navy when selected, the list's image
    // at the index drawn as a 22 x 20 icon at the top left.
    virtual void vDrawImage(int iImage, QPainter& clDC, const QRect& clRect, unsigned uiState);

    // What parameter rows answer; a plain row has no type and no properties.
    virtual int iGetType() const;
    virtual QString cStrGetProperties() const;
    virtual QString cStrGetIndexName() const;
    virtual int iGetIndex() const;
    virtual QString cStrGetParameterName() const;
    virtual void vUpdateDependents();

    // Redraws this row's item in the list.
    void vRedraw();

private:
    QString m_clStrName;
    QString m_clStrGroup;
    QString m_clStrToolTip;
    int m_iPosition;
    CPropertyList* m_pclList;
};

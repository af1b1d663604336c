// The templates of one template group, below the group's entry, with their
// pictures by file type and their addresses on the local template server.
#pragma once

#include "Applikationen/Kestrum/KnotenHandler/Archiv/CArchivMemberTree.h"

class CTemplateTree : public CArchivMemberTree {
public:
    CTemplateTree();

    // The picture number of a template file by its extension (32 to 37).
    static int iTemplatePicture(const QString& clStrFileName);

protected:
    void vFill() override;
    long lMemberTable() const override { return DBD_Template; }
    const char* pszGroupColumn() const override { return "TemplateGroupId"; }
    CDB* pclMemberSet() const override;
    HTREEITEM hInsertMember(CDB& clMember) override;

private:
    HTREEITEM hInsertTemplate(const QString& clStrName, const QString& clStrSource, long lId, bool fHtmlConform);

    QString m_clStrPreviewBase;
    DWordArray m_clDWAryManagerTypenHtml;
};

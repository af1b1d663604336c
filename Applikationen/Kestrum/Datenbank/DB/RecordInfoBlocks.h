// What record classes hand the properties pane through CDB::vGetRecordInfo:
// element 0 of the array names the kind of information, the blocks follow as
// pointer elements. The array does not own them; the receiver deletes each
// block through its base.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DB/En_DbDataType.h"
#include "BasicTools/CVarDatumArray.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

enum EN_RecordInfoType : long {
    RIT_First = 0,
    RIT_FileInfo = 1,
    RIT_FileList = 2,
    RIT_CodingList = 3,
    RIT_SourceTableList = 4,
    RIT_PresentationInfo = 5,
    RIT_TemplateInfo = 6,
    RIT_DocumentInfo = 7,
    // A request for the description and usage of the records only.
    RIT_DescriptionInfo = 8,
    RIT_Last = 9
};

class CRecordInfoBlock {
public:
    virtual ~CRecordInfoBlock() = default;
};

// The description of an object and what uses it.
class CRecordUsageInfo : public CRecordInfoBlock {
public:
    QString clStrHelpTopic;
    QString clStrDescription;
    QString clStrUsage;
};

// A list of records: one entry per record in each array.
class CRecordListInfo : public CRecordInfoBlock {
public:
    QString clStrHelpTopic;
    QString clStrCaption;
    // A text shown with the list (the description of the group it shows).
    QString clStrText;
    QStringList aclStrNames;
    QStringList aclStrPaths;
    QList<long> alIds;
    QList<En_DbDataType> aeTableIds;
    QStringList aclStrGroups;
    QStringList aclStrTypes;
    // The producer and the version text of actions.
    QStringList aclStrManufacturers;
    QStringList aclStrVersions;
    // Two more per-record lists that no page reads; kept so that every
    // deliverable fills the same shape.
    QStringList aclStrSpare1;
    QStringList aclStrSpare2;
    // The label of the information field.
    QString clStrListLabel;
    QStringList aclStrDescriptions;
    QStringList aclStrUsages;
    // What the page shows beside the list as the description and its label,
    // when the records bring one of their own (data views: where they are used).
    QString clStrUsage;
    QString clStrUsageLabel;
};

// A cache of names by id while rows are filled (a group's name looked up once
// for all its records). A name stored for a known id replaces the old one.
class CIdNameMap {
public:
    void vSetAt(long lId, const QString& clStrName)
    {
        if (const auto it = m_clIndexes.constFind(lId); it != m_clIndexes.constEnd()) {
            m_clStrAryNames[*it] = clStrName;
            return;
        }
        m_clIndexes.insert(lId, m_clStrAryNames.size());
        m_clStrAryNames.append(clStrName);
    }
    // The name stored for the id; null when none is.
    const QString* pclStrLookup(long lId) const
    {
        const auto it = m_clIndexes.constFind(lId);
        return it == m_clIndexes.constEnd() ? nullptr : &m_clStrAryNames[*it];
    }
    qsizetype iGetCount() const { return m_clStrAryNames.size(); }

private:
    QHash<long, qsizetype> m_clIndexes;
    QStringList m_clStrAryNames;
};

// One record with its file and address: templates, documents, presentations.
class CRecordInfoItem : public CRecordInfoBlock {
public:
    QString clStrHelpTopic;
    long lRecordId = 0;
    // The table whose rows link the record's resources (TRESOURCE for templates).
    long lLinkTableId = 0;
    QString clStrCaption;
    QString clStrUrlLabel;
    QString clStrUrl;
    QString clStrPathLabel;
    QString clStrPath;
    QString clStrTextLabel;
    QString clStrText;
    QString clStrResourceListLabel;
};

// Appends the block as a pointer element and answers it for filling; from
// then on the receiver of the array owns it.
template <class T>
T* pclAddInfoBlock(CVarDatumArray& clInfo, std::unique_ptr<T> pclBlock)
{
    T* pclHandedOver = pclBlock.release();
    clInfo.iAddPointer(pclHandedOver);
    return pclHandedOver;
}

// Empties the array; a block it holds in its place after the kind goes with it.
inline void vDeleteInfo(CVarDatumArray& clInfo)
{
    if (clInfo.GetSize() >= 2 && clInfo.GetAt(1)->eGetType() == Dt_Pointer)
        delete static_cast<CRecordInfoBlock*>(clInfo.GetAt(1)->pvGetPointer());
    clInfo.vDeleteAll();
}

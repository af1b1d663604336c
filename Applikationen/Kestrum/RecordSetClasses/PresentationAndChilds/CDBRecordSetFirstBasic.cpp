/*
 * Pairs field attributes with field names by index to read the current value of the first
 * auto-increment field.
 */
#include "Applikationen/Kestrum/RecordSetClasses/PresentationAndChilds/CDBRecordSetFirstBasic.h"

long CDBRecordSetFirstBasic::lGetAutoIncrementId()
{
    for (qsizetype i = 0; i < m_clAryFieldAttributes.size(); ++i)
        if (m_clAryFieldAttributes[i] & dbAutoIncrField)
            return static_cast<long>(GetFieldValue(m_clStrAryFieldNames[i]).dGetDouble());
    return -1;
}

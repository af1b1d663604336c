/*
 * Stores a copy and hands out its address, usable until vRemoveAll.
 */
#include "UiTools/PropertyList/CIPCValueArray.h"

CIPCValue* CIPCValueArray::pAdd(const CIPCValue& clValue)
{
    return &m_deqValues.emplace_back(clValue);
}

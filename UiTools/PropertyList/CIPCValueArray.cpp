#include "UiTools/PropertyList/CIPCValueArray.h"

CIPCValue* CIPCValueArray::pAdd(const CIPCValue& clValue)
{
    m_vecValues.push_back(std::make_unique<CIPCValue>(clValue));
    return m_vecValues.back().get();
}

// Where each colour of an element and state lies in the scheme block. A state
// without a value of its own answers the element's normal value; -1 means the
// element has no such colour (the callers decide the answer then).
#pragma once

namespace Tintkit {

bool fIsElementType(int iType);

int iFillOffset(int iType);
int iBkOffset(int iType, int iState);
int iBorderOffset(int iType, int iState);
// The getter answers the hot text for a pressed push button; its setter
// writes the normal text there (fForSetter).
int iTextOffset(int iType, int iState, bool fForSetter = false);

} // namespace Tintkit

/*
 * Answers yes at once; the owner window and the question are ignored.
 */
#include "Platform/Internet/COnlineConnection.h"

bool COnlineConnection::fEnsureOnline(QWidget*, const QString&)
{
    return true;
}

void COnlineConnection::vAskHangUp(QWidget*)
{
}

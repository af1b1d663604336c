// The check for an online connection. Here the system is always online:
// there is nothing to dial, so nothing is asked and nothing hung up.
#pragma once

#include <QString>

class QWidget;

class COnlineConnection {
public:
    // True, without a question.
    bool fEnsureOnline(QWidget* pclOwner, const QString& clStrQuestion = QString());
    // Nothing was dialled: asks nothing.
    void vAskHangUp(QWidget* pclOwner);
};

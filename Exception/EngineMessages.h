// What the user reads of the DAO errors in an exception chain. What the
// record-set layer's engines say in their own (English) words stays out: each
// DAO error shows its German description only, which can be completed with
// the source and number of each error. The engine's text stays with the error.
#pragma once

#include "Platform/System/MessageBoxTypes.h"

class CException;
class CDaoException;
class QString;

// Every DAO error in the chain (the exception itself or a cause of it) leaves its engine's message out.
void vLeaveOutEngineMessages(CException& clChain);
// The DAO exception of the chain (the exception itself or a cause of it); null without one.
CDaoException* pclFirstDaoException(CException& clChain);
// Its description becomes one "Quelle : …\r\nBeschreibung : … (Errorcode n)\r\n"
// block per DAO error. Done once: a description completed before is kept.
void vCompleteDaoErrorText(CException& clChain);

// Shows the message with its cause as an application error, the cause's DAO
// errors by their German descriptions only; returns the button pressed.
int iReportWithoutEngineMessages(const QString& clStrMessage, const CException& clCause, unsigned uiType = MB_OK);

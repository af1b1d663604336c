// What the record-set layer's engines say in their own (English) words stays
// out of what the user reads: each DAO error of an exception chain shows its
// German description only. The engine's text stays with the error.
#pragma once

#include "Platform/System/MessageBoxTypes.h"

class CException;
class QString;

// Every DAO error in the chain (the exception itself or a cause of it) leaves its engine's message out.
void vLeaveOutEngineMessages(CException& clChain);

// Shows the message with its cause as an application error, the cause's DAO
// errors by their German descriptions only; returns the button pressed.
int iReportWithoutEngineMessages(const QString& clStrMessage, const CException& clCause, unsigned uiType = MB_OK);

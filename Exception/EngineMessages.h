// What the record-set layer's engines say in their own (English) words stays
// out of what the user reads: each DAO error of an exception chain shows its
// German description only. The engine's text stays with the error.
#pragma once

class CException;

// Every DAO error in the chain (the exception itself or a cause of it) leaves its engine's message out.
void vLeaveOutEngineMessages(CException& clChain);

// Finds the data views a served page initialises ("….init(12)") while its
// blocks go out, so that the server can ask the requester to bring the data
// view's info file "qkDB12_inf.sdb" up to date before the browser asks for it.
// A call split across two blocks is found as well.
#pragma once

#include <QByteArray>
#include <QList>

class CDataViewScanner {
public:
    // The data-view numbers found in this block (with what was held back from the last one).
    QList<int> aiFeed(const QByteArray& clBlock);

private:
    QByteArray m_clCarry;
};

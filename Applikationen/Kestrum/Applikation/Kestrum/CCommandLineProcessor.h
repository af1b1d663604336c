// The token processors of the application's command line. Tokens arrive
// upper-cased; each processor handles the tokens that start with its prefix
// and consumes what it reads from the token in place. "QK" tokens combine the
// switches K, Q and T with "DS" requests that regenerate the data files of
// all data views ("R*") or of named ones ("RName", several joined by ':').
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class CApplikationInterface;
class CDaoDatabase;

// Regenerates the data files of one data view (by name) or, with null, of all.
using FnUpdateDataViews = std::function<void(CDaoDatabase*, CApplikationInterface*, const QString* pclStrName)>;

class CCommandLineProcessor {
public:
    CCommandLineProcessor(QString clStrPrefix, CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface);
    virtual ~CCommandLineProcessor() = default;

    virtual void vSetIds(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface);
    // Parses the rest of a token with this processor's prefix; false when the
    // prefix does not match.
    virtual bool fProcess(QString& clStrToken);
    virtual bool fParse(QString& clStrRest);
    // Consumes the prefix when the token starts with it.
    virtual bool fMatchPrefix(QString& clStrToken);
    // Removes n characters, and a separator after them when more follows it.
    virtual void iConsume(QString& clStrToken, int n);

    const QStringList& clGetSwitches() const { return m_clStrArySwitches; }

protected:
    QString m_clStrPrefix;
    QChar m_cSeparator = u':';
    QStringList m_clStrArySwitches;
    CDaoDatabase* m_pclDatabase = nullptr;
    CApplikationInterface* m_pclApplikationInterface = nullptr;
};

// "DS": data-view update requests.
class CDsCommandLineProcessor : public CCommandLineProcessor {
public:
    CDsCommandLineProcessor(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface,
                            FnUpdateDataViews fnUpdateDataViews);

    bool fParse(QString& clStrRest) override;

private:
    FnUpdateDataViews m_fnUpdateDataViews;
};

// "QK": the switches, then the sub-processors; a one-character token that is
// not a "QK" token is a switch too.
class CQkCommandLineProcessor : public CCommandLineProcessor {
public:
    CQkCommandLineProcessor(CDaoDatabase* pclDatabase, CApplikationInterface* pclApplikationInterface,
                            FnUpdateDataViews fnUpdateDataViews);

    bool fProcess(QString& clStrToken) override;
    bool fParse(QString& clStrRest) override;

private:
    std::vector<std::unique_ptr<CCommandLineProcessor>> m_clPtrArySubProcessors;
};

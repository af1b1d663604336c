// The Map from COMMON.GetMap driven by VBScript: adding, removing, case of
// keys, the position walk and its errors, the compressed text form, and the
// map's end with COMMON's reset.
#include "ScriptObjectsFixture.h"

#include <QHashFunctions>

#include <zlib.h>

namespace {

class CScriptObject_MapTest : public ScriptObjectsFixture {};

// The prelude of every case: a map m and B(x) giving "T" or "F".
const char* const s_pszMapPrelude = "Set m = COMMON.GetMap()\r\n"
                                    "Function B(x)\r\nIf x Then B = \"T\" Else B = \"F\"\r\nEnd Function\r\n"
                                    "On Error Resume Next\r\n";

// The bytes the printable form stands for: four symbols of the base64
// alphabet give v = s0 + 64 s1 + 4096 s2 + 262144 s3, whose bytes are
// v mod 256, v / 256 mod 256, v / 65536.
QByteArray baMapBytes(const QString& clStrSymbols)
{
    static const QByteArray s_baAlphabet("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/");
    QByteArray baBytes;
    for (qsizetype i = 0; i + 3 < clStrSymbols.size(); i += 4) {
        uint32_t v = 0;
        for (int k = 3; k >= 0; --k)
            v = v * 64 + uint32_t(s_baAlphabet.indexOf(char(clStrSymbols[i + k].unicode())));
        baBytes.append(char(v & 255)).append(char((v >> 8) & 255)).append(char((v >> 16) & 255));
    }
    return baBytes;
}

QByteArray baInflated(const QByteArray& baCompressed)
{
    QByteArray baText(4096, '\0');
    uLongf uLength = uLongf(baText.size());
    uLong uSource = uLong(baCompressed.size());
    EXPECT_EQ(uncompress2(reinterpret_cast<Bytef*>(baText.data()), &uLength, reinterpret_cast<const Bytef*>(baCompressed.constData()), &uSource),
              Z_OK);
    baText.truncate(qsizetype(uLength));
    return baText;
}

} // namespace

TEST_F(CScriptObject_MapTest, MembersFollowTheirRules)
{
    struct CCase {
        const char* pszCode;
        const char* pszOutput;
    };
    const CCase aCases[] = {
        // Add keeps the old value; after Remove the key can be added again.
        {"ACTION.Write B(m.Add(\"a\", \"1\")) & B(m.Add(\"a\", \"2\")) & m.Get(\"a\")", "TF1"},
        {"m.Add \"a\", \"1\"\r\nACTION.Write B(m.Remove(\"a\")) & B(m.Remove(\"a\")) & B(m.Add(\"a\", \"3\")) & m.Get(\"a\")", "TFT3"},
        // Keys differing in case are two entries.
        {"m.Add \"Key\", \"1\"\r\nm.Add \"key\", \"2\"\r\nACTION.Write m.GetCount() & B(m.Exists(\"KEY\")) & m.Get(\"Key\") & m.Get(\"key\")", "2F12"},
        {"m.Add \"a\", \"1\"\r\nm.Add \"b\", \"2\"\r\nm.RemoveAll\r\nACTION.Write m.GetCount() & B(m.Exists(\"a\"))", "0F"},
        // The walk: below 0 gives empty texts, one past the end fails.
        {"m.Add \"a\", \"1\"\r\nACTION.Write \"[\" & m.GetKeyAt(-1) & m.GetValueAt(-1) & \"]\" & Err.Number", "[]0"},
        {"m.Add \"a\", \"1\"\r\nx = m.GetKeyAt(m.GetCount())\r\nACTION.Write Err.Number & \" \" & Err.Description",
         "65535 Fehler bei Ausführung der Map-Methode GetKeyAt(\"1\")"},
        {"x = m.GetValueAt(0)\r\nACTION.Write Err.Number & \" \" & Err.Description", "65535 Fehler bei Ausführung der Map-Methode GetValueAt(\"0\")"},
        {"x = m.Get(\"fehlt\")\r\nACTION.Write Err.Number & \" \" & Err.Description", "65535 Fehler bei Ausführung der Map-Methode Get(\"fehlt\")"},
        // Every position holds one entry, each key once.
        {"For i = 1 To 20: m.Add \"k\" & i, \"v\" & i: Next\r\nok = True\r\nFor i = 0 To m.GetCount() - 1\r\n"
         "If m.GetValueAt(i) <> \"v\" & Mid(m.GetKeyAt(i), 2) Then ok = False\r\nNext\r\nACTION.Write m.GetCount() & B(ok)",
         "20T"},
    };
    for (const CCase& r : aCases)
        EXPECT_EQ(cStrRun(QString::fromUtf8(s_pszMapPrelude) + QString::fromUtf8(r.pszCode)), QString::fromUtf8(r.pszOutput)) << r.pszCode;
}

TEST_F(CScriptObject_MapTest, CompressedStringIsTheSeparatedTextDeflatedInBase64Symbols)
{
    struct CCase {
        const char* pszCode;
        QByteArray baText;
    };
    const CCase aCases[] = {
        {"", QByteArray("\xA1")},
        // The separator inside a value is written as it is.
        {"m.Add \"k\", \"v\" & Chr(161) & \"w\"", QByteArray("\xA1k\xA1v\xA1w\xA1")},
        {"m.Add \"Schlüssel\", \"Wert\"", QByteArray("\xA1Schl\xFCssel\xA1Wert\xA1")},
    };
    for (const CCase& r : aCases) {
        const QString clStrSymbols = cStrRun(QString::fromUtf8(s_pszMapPrelude) + QString::fromUtf8(r.pszCode) + "\r\nACTION.Write m.AsCompressedString()");
        EXPECT_EQ(clStrSymbols.size() % 4, 0) << r.pszCode;
        EXPECT_FALSE(clStrSymbols.contains(u'=')) << "no fill symbol";
        EXPECT_EQ(baInflated(baMapBytes(clStrSymbols)), r.baText) << r.pszCode;
    }
}

TEST_F(CScriptObject_MapTest, MapsGoWithCommonsReset)
{
    cStrRun(QStringLiteral("Set g = COMMON.GetMap()\r\ng.Add \"a\", \"1\"\r\nFor i = 1 To 20000: Set x = COMMON.GetMap(): Next"));
    m_clCommon.vReset();
    EXPECT_EQ(m_clCommon.m_pclNext, nullptr);
    m_pclHost->vAddCode(QStringLiteral("On Error Resume Next\r\nn = g.GetCount()\r\nACTION.Write \"/\" & Err.Number"));
    EXPECT_EQ(m_clAction.m_clStrOutput[8], QStringLiteral("/-2147417848"));
}

// A page that walks a map or writes its compressed text comes out the same in
// every run: the order is the one the entries were added in, whatever seed the
// process's hashes got.
TEST_F(CScriptObject_MapTest, TheOrderIsTheOrderOfAddingUnderEverySeed)
{
    const QString clStrCode = QString::fromUtf8(s_pszMapPrelude) +
                              QStringLiteral("For i = 20 To 1 Step -1: m.Add \"k\" & i, \"v\" & i: Next\r\nm.Remove \"k7\"\r\nm.Add \"k7\", \"neu\"\r\n"
                                             "For i = 0 To m.GetCount() - 1: ACTION.Write m.GetKeyAt(i) & \"=\" & m.GetValueAt(i) & \";\": Next\r\n"
                                             "ACTION.Write \"|\" & m.AsCompressedString()");
    QString clStrWalk;
    QByteArray baText("\xA1");
    for (int i = 20; i >= 1; --i) {
        if (i != 7) {
            clStrWalk += QStringLiteral("k%1=v%1;").arg(i);
            baText += QStringLiteral("k%1\xA1v%1\xA1").arg(i).toLatin1();
        }
    }
    clStrWalk += QStringLiteral("k7=neu;");
    baText += "k7\xA1neu\xA1";
    for (const bool fDeterministic : {true, false}) {
        SCOPED_TRACE(fDeterministic);
        if (fDeterministic)
            QHashSeed::setDeterministicGlobalSeed();
        else
            QHashSeed::resetRandomGlobalSeed();
        const QStringList clStrAryParts = cStrRun(clStrCode).split(u'|');
        ASSERT_EQ(clStrAryParts.size(), 2);
        EXPECT_EQ(clStrAryParts[0], clStrWalk);
        EXPECT_EQ(baInflated(baMapBytes(clStrAryParts[1])), baText);
    }
}

// PROG: an external program an object script starts and talks to. The
// command line is split into the program and its arguments and started
// directly, never through a shell. With redirection the script reads the
// program's standard output and error and writes its standard input;
// without it the program's output goes to the output window. A program
// still running when the object goes keeps running.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBDocument/ScriptObjects/CScriptObject.h"

#include <memory>

class QProcess;
class QStringDecoder;

namespace ScriptObjects {

class CScriptObject_Prog : public CScriptObject {
public:
    // The streams Avail asks for, and the error stream of Read.
    enum EStream { Stream_StdOut = 1, Stream_StdErr = 2 };

    CScriptObject_Prog();
    ~CScriptObject_Prog() override;

    int iGetMemberId(const QString& clStrName) override;
    void vInvoke(int iMemberId, EScriptInvoke eKind, CScriptArgs& rArgs, CScriptValue& rResult) override;
    QString cStrTypeName() const override { return QStringLiteral("PROG"); }

    // False when nothing runs. What a program wrote before it ended stays
    // readable, to the last byte, until the next Open.
    bool Running();
    bool Open(const QString& clStrCommandLine, bool fVisible, bool fRedirect);
    bool Avail(short sStreams);
    QString Read(short sStream);
    void Write(const QString& clStrText, bool fSendEndOfFile);

    bool m_fRunning = false;
    bool m_fRedirect = false;

private:
    // Lets the program go: one that still runs is left running on its own.
    void vReleaseProcess();
    // Error 1412 with the member's message when the streams are not redirected.
    void vRequireRedirect(const QString& clStrMessage) const;
    // Takes what waits in the pipes now into the process's buffers.
    void vCollectWaiting();

    std::unique_ptr<QProcess> m_pclProcess;
    // The bytes are text of the user's locale; a decoder per stream keeps a
    // character split between two reads whole.
    std::unique_ptr<QStringDecoder> m_pclStdOutDecoder;
    std::unique_ptr<QStringDecoder> m_pclStdErrDecoder;
};

} // namespace ScriptObjects

// A program the user configured, running as a child of the application with
// its output (standard output and error together) copied to the output window
// "Ausgabe" as it arrives. The program gets an argument list, never a command
// line for a shell, and survives the application: what it writes once the
// application has gone is lost, nothing more. The object deletes itself when
// the program has ended.
#pragma once

#include <QObject>
#include <QProcess>
#include <QStringDecoder>

class CExtPrgProcess : public QObject {
public:
    // Starts the program; false when it could not be started (missing, not
    // executable). The output is read by the event loop of the calling thread.
    static bool fStart(const QString& clStrProgram, const QStringList& clStrAryArguments);

private:
    CExtPrgProcess() = default;
    // Hands what arrived so far to the output window.
    void vForwardOutput();

    QProcess m_clProcess{this};
    // The bytes are text of the user's locale; one decoder keeps a character
    // split between two reads whole.
    QStringDecoder m_clDecoder{QStringDecoder::System};
};

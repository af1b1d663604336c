// A text of the port request record in its fixed on-the-wire form: the length,
// the capacity 260 and 260 bytes of zero-terminated Windows-1252 text.
#pragma once

#include <QString>

class CFixString {
public:
    static constexpr int s_iCapacity = 260;
    static constexpr int s_iWireSize = 4 + 4 + s_iCapacity;

    // Texts of 260 characters or more are reported and cut to 259.
    void vSet(const QString& clStrText);
    const QString& cStrGet() const { return m_clStrText; }
    bool fIsEmpty() const { return m_clStrText.isEmpty(); }

    // Writes s_iWireSize bytes at pc.
    void vWrite(char* pc) const;
    // Reads s_iWireSize bytes at pc: the text up to its zero, at most 259
    // bytes, whatever the length field claims.
    void vRead(const char* pc);

private:
    QString m_clStrText;
};

// The text of one 260-byte slot: up to its first zero, at most 259 bytes.
QString cStrFromSlot(const char* pc);
// Writes the text zero-terminated into a 260-byte slot and zeroes the rest.
void vWriteSlot(char* pc, const QString& clStrText);
// Reports a text that does not fit a slot; true when it fits.
bool fFitsSlot(const QString& clStrText);

// The output of one action label: the eleven texts its action wrote, one per
// write mode, and whether it put the client database on the page. Labels keep
// it in VARIABLE.Cache as one flag character ('1' or '0') followed by the
// eleven texts, each ended by the byte 0x01, PRE first and POST last.
#pragma once

#include <QString>

#include <array>

class CActionOutput {
public:
    // The buffers by write mode, in the order of the cache.
    enum EN_Buffer {
        AO_Pre = 0,
        AO_Head = 1,
        AO_AfterHead = 2,
        AO_OnLoad = 3,
        AO_OnUnload = 4,
        AO_OnBlur = 5,
        AO_OnError = 6,
        AO_OnFocus = 7,
        AO_Inplace = 8,
        AO_AfterBody = 9,
        AO_Post = 10,
    };
    static constexpr int s_iBufferCount = 11;
    static constexpr QChar s_cSeparator = QChar(0x01);

    // The cache text of the output.
    QString cStrToCache() const;
    // Whether the cache can hold the output: a text with the separator in it
    // would come back cut apart, so such an output is not cached.
    bool fFitsCache() const;
    // The output a cache text holds. Missing separators leave the buffers
    // after the last one found empty.
    static CActionOutput clFromCache(const QString& clStrCache);

    std::array<QString, s_iBufferCount> m_aclStrBuffers;
    bool m_fClientDbApplet = false;
};

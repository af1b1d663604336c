// The keyword lists the colouring tests share.
#pragma once

#include "Syntaxpane/CSyntaxKeywords.h"

// Built once on first use. The words of each section are in ascending order, which makes this the
// sorted reference.
inline const QByteArray& baSyntaxTestKeywordFile()
{
    static const QByteArray s_ba("[HTML-Elemente]\r\nA\r\nB\r\nBODY\r\nSCRIPT\r\n"
                                 "[HTML-Attribute]\r\nHREF\r\nLANGUAGE\r\n"
                                 "[VBScript KeyWords]\r\nDIM\r\nIF\r\nREM\r\n");
    return s_ba;
}

// Returned by value, so a test may change its lists freely.
inline CSyntaxKeywords clSyntaxTestKeywords()
{
    CSyntaxKeywords cl;
    cl.vReadContent(baSyntaxTestKeywordFile());
    return cl;
}

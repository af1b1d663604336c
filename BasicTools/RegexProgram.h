// The node program of a compiled regular expression. Each node is an opcode
// byte, a 16-bit offset to the next node (high byte first; 0 for none; counted
// backwards for a back node), and the operand bytes of its opcode.
#pragma once

#include <vector>

namespace RegexProgram {

enum EOpcode : unsigned char {
    OP_END = 0,       // end of the program: a match
    OP_BOL = 1,       // beginning of the text
    OP_EOL = 2,       // end of the text
    OP_ANY = 3,       // any one character
    OP_ANYOF = 4,     // any character of the zero-terminated set
    OP_ANYBUT = 5,    // any character outside the set
    OP_BRANCH = 6,    // one alternative: the operand, or else the next branch
    OP_BACK = 7,      // a loop back to an earlier node
    OP_EXACTLY = 8,   // the zero-terminated string
    OP_NOTHING = 9,   // matches the empty text
    OP_STAR = 10,     // the one-character operand zero or more times
    OP_PLUS = 11,     // the one-character operand one or more times
    OP_OPEN = 20,     // 21-29: group 1-9 starts here
    OP_CLOSE = 30     // 31-39: group 1-9 ends here
};

constexpr int s_iNodeSize = 3;        // opcode and offset
constexpr int s_iMaxProgramSize = 0xFFFF; // every offset fits in 16 bits
constexpr int s_iNone = -1;

inline int iOperand(int iNode) { return iNode + s_iNodeSize; }

// The node that follows, s_iNone at the end of a chain.
inline int iNextNode(const std::vector<unsigned char>& aucProgram, int iNode)
{
    const int iOffset = (aucProgram[iNode + 1] << 8) | aucProgram[iNode + 2];
    if (iOffset == 0)
        return s_iNone;
    return aucProgram[iNode] == OP_BACK ? iNode - iOffset : iNode + iOffset;
}

} // namespace RegexProgram

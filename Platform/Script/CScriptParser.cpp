// The recursive-descent parser of the language: statements, procedures,
// classes and expressions with the language's operator precedence.
#include "Platform/Script/CScriptParser.h"

#include "Platform/Script/CScriptClass.h"
#include "Platform/Script/CScriptError.h"
#include "Platform/Script/CScriptExpressions.h"
#include "Platform/Script/CScriptProcedure.h"
#include "Platform/Script/CScriptStatements.h"
#include "Platform/Script/CScriptUnit.h"

namespace {

// Nesting deeper than this in one expression or block gives error 28.
constexpr int g_iMaxNesting = 400;
// Operators in one statement (each one level of the expression tree at most).
constexpr int g_iMaxOperators = 4000;

// The error value that fills the place of an omitted argument: in "Foo 1, , 3" it keeps the 3 in
// third position.
const int32_t g_lMissing = int32_t(0x80020004u);

// Turns the tokens into nodes, with about one method for each grammar rule; a rule starts at the
// current token and leaves the position just after what it used. Top-level statements and
// procedures go straight into the unit, while globals, constants, classes and the Option Explicit
// flag gather in m_clParsed. Names stay unbound here, since that is the resolver's work. The
// result is moved out at the end, so an object serves for one parse, and a syntax error leaves the
// unit partly filled.
class CParser {
public:
    // The list must not be empty and must finish with an End token: rTok repeats the last token
    // for any position beyond it, and the loops over statements stop at End.
    CParser(std::vector<CScriptToken> aTokens, CScriptUnit& rUnit) : m_aTokens(std::move(aTokens)), m_rUnit(rUnit) {}

    CScriptParsed clUnit()
    {
        m_pclProcedure = &m_rUnit.m_clTopLevel;
        m_fTopLevel = true;
        vSkipEnds();
        while (!fIs(EScriptTok::End)) {
            // Null means there is nothing to run at this place: Const, Sub, Class and a Dim
            // without arrays have recorded themselves elsewhere by now.
            if (PScriptStmt pcl = pclStatement())
                m_rUnit.m_clTopLevel.m_aBody.push_back(std::move(pcl));
            vEndStatement();
            vSkipEnds();
        }
        return std::move(m_clParsed);
    }

    // Reads a single expression, with blank lines allowed around it, and stores it as a result
    // statement in the top-level body, so that it runs like any other script. Text left over, as
    // in "1 2", gives 1025.
    CScriptParsed clExpression()
    {
        m_pclProcedure = &m_rUnit.m_clTopLevel;
        m_fTopLevel = true;
        vSkipEnds();
        // The reference outlives the calls below because the token list does not change during a
        // parse; vNext moves only the index.
        const CScriptToken& r = rTok();
        PScriptExpr pcl = pclExpr();
        vSkipEnds();
        if (!fIs(EScriptTok::End))
            vFail(1025);
        m_rUnit.m_clTopLevel.m_aBody.push_back(std::make_unique<CScriptResultStmt>(r.m_iLine, r.m_iColumn, std::move(pcl)));
        return std::move(m_clParsed);
    }

private:
    // --- tokens ---
    const CScriptToken& rTok(int iAhead = 0) const
    {
        // Clamped to the last token, so looking ahead near the end of the text reads End rather
        // than past the vector.
        const size_t u = std::min(m_uPos + size_t(iAhead), m_aTokens.size() - 1);
        return m_aTokens[u];
    }
    bool fIs(EScriptTok e) const { return rTok().m_eTok == e; }
    bool fKw(EScriptKw e, int iAhead = 0) const { return rTok(iAhead).m_eTok == EScriptTok::Name && rTok(iAhead).m_eKw == e; }
    bool fOp(EScriptOp e) const { return rTok().m_eTok == EScriptTok::Op && rTok().m_eOp == e; }
    void vNext()
    {
        if (m_uPos + 1 < m_aTokens.size())
            ++m_uPos;
    }
    // Reports the token that is current at the call. A check made after vNext therefore points
    // behind the offending word, and rules that must point at a declaration keep its line and
    // column and throw on their own.
    [[noreturn]] void vFail(long lNumber) const { throw CScriptError::clSyntax(lNumber, rTok().m_iLine, rTok().m_iColumn); }
    void vExpectKw(EScriptKw e, long lNumber)
    {
        if (!fKw(e))
            vFail(lNumber);
        vNext();
    }
    void vExpectOp(EScriptOp e, long lNumber)
    {
        if (!fOp(e))
            vFail(lNumber);
        vNext();
    }
    // "End Sub", "End Function", "End Property", "End Class" or "End If" may
    // follow a statement on its line: "x = 1 End Sub".
    bool fEndOfBlockOnLine() const
    {
        return fKw(EScriptKw::End)
            && (fKw(EScriptKw::Sub, 1) || fKw(EScriptKw::Function, 1) || fKw(EScriptKw::Property, 1)
                || fKw(EScriptKw::Class, 1) || fKw(EScriptKw::If, 1));
    }
    bool fStatementEnd() const
    {
        // Else ends a statement only within a one-line If. In "If a Then Foo Else Bar" this is
        // what makes Foo a call without arguments instead of one whose first argument starts at
        // Else.
        return fIs(EScriptTok::Newline) || fIs(EScriptTok::Colon) || fIs(EScriptTok::End)
            || (m_iSingleLineIf > 0 && fKw(EScriptKw::Else)) || fEndOfBlockOnLine();
    }
    void vEndStatement()
    {
        // Takes one separator. End, Else and "End Sub" are checked but left unread, because the
        // rule that opened the block has to consume them.
        if (fIs(EScriptTok::Newline) || fIs(EScriptTok::Colon)) {
            vNext();
            return;
        }
        if (fIs(EScriptTok::End) || (m_iSingleLineIf > 0 && fKw(EScriptKw::Else)) || fEndOfBlockOnLine())
            return;
        vFail(1025);
    }
    // Keywords that only mean something at one place of a statement and
    // name ordinary things everywhere else ("Dim default: default = 1").
    static bool fNameKeyword(EScriptKw e)
    {
        // cStrName, pclStatement and pclPrimary all ask this function, so a word added here can be
        // declared, can start a statement and can stand in an expression. A word with its own case
        // in pclStatement, as Property has, must be sorted out there first.
        switch (e) {
        case EScriptKw::Default:
        case EScriptKw::Error:
        case EScriptKw::Explicit:
        case EScriptKw::Get:
        case EScriptKw::Preserve:
        case EScriptKw::Property:
        case EScriptKw::Resume:
        case EScriptKw::Step:
            return true;
        default:
            return false;
        }
    }
    // "Property" starts a property only when Get, Let or Set follows.
    bool fPropertyDefinition() const
    {
        return fKw(EScriptKw::Property) && (fKw(EScriptKw::Get, 1) || fKw(EScriptKw::Let, 1) || fKw(EScriptKw::Set, 1));
    }
    void vSkipEnds()
    {
        while (fIs(EScriptTok::Newline) || fIs(EScriptTok::Colon))
            vNext();
    }
    QString cStrName(long lNumber = 1010)
    {
        // Returns the name as written; whoever compares names lowers them. The number lets a
        // caller report its own error, as For does with 1040 for a missing loop variable.
        if (!fIs(EScriptTok::Name) || (rTok().m_eKw != EScriptKw::None && !fNameKeyword(rTok().m_eKw)))
            vFail(lNumber);
        QString cl = rTok().m_clStrText;
        vNext();
        return cl;
    }

    // Counts open grammar rules for the length of a scope, so that deep nesting ends in error 28
    // before it exhausts the call stack. Blocks, expressions, Not, signs and postfix chains share
    // the one counter. A pair of parentheses costs two levels, one in pclExpr and one in
    // pclPostfix: the expression "1" reaches level 2 and "(1)" reaches level 4.
    class CNesting {
    public:
        explicit CNesting(CParser& r) : m_r(r)
        {
            if (++m_r.m_iNesting > g_iMaxNesting)
                m_r.vFail(28);
        }
        ~CNesting() { --m_r.m_iNesting; }

    private:
        CParser& m_r;
    };

    // --- blocks ---
    bool fBlockEnd(std::initializer_list<EScriptKw> aEnds) const
    {
        // The end of the text closes any block, or the loop in aBlock would not finish. The
        // caller's check for its closing word then reports what is missing.
        if (fIs(EScriptTok::End))
            return true;
        for (EScriptKw e : aEnds)
            if (fKw(e))
                return true;
        return false;
    }

    // Reads statements up to one of the given keywords and leaves that keyword unread. Where the
    // keyword is End, the block does not look at the word after it; vEndOf does, so an If block
    // closed by "End Sub" gives 1012.
    CScriptBlock aBlock(std::initializer_list<EScriptKw> aEnds)
    {
        CNesting clNesting(*this);
        CScriptBlock a;
        vSkipEnds();
        while (!fBlockEnd(aEnds)) {
            if (PScriptStmt pcl = pclStatement())
                a.push_back(std::move(pcl));
            vEndStatement();
            vSkipEnds();
        }
        return a;
    }

    // "End X"
    void vEndOf(EScriptKw e, long lNumber)
    {
        // Text that runs out gives 1014; a wrong word in place of End, or after it, gives the
        // caller's number.
        if (!fKw(EScriptKw::End))
            vFail(fIs(EScriptTok::End) ? 1014 : lNumber);
        vNext();
        vExpectKw(e, lNumber);
    }

    // An operator node; a statement with more of them than the evaluation may
    // nest (a left-deep chain of thousands) gives error 28 before it runs.
    template <class T, class... TArgs>
    PScriptExpr pclOperator(TArgs&&... aArgs)
    {
        // Chains such as "1 + 1 + 1" are parsed in a loop, so CNesting does not see them grow, yet
        // each operator puts the tree one level deeper. This second limit covers them. The count
        // starts again at each statement.
        if (++m_iOperators > g_iMaxOperators)
            vFail(28);
        return std::make_unique<T>(std::forward<TArgs>(aArgs)...);
    }

    // --- statements ---
    PScriptStmt pclStatement()
    {
        // Statements inside a block reset the count as well, so the limit applies to a single
        // statement and not to the block around it.
        m_iOperators = 0;
        const CScriptToken& r = rTok();
        const int iLine = r.m_iLine, iColumn = r.m_iColumn;
        if (r.m_eTok == EScriptTok::Name) {
            switch (r.m_eKw) {
            case EScriptKw::Dim: vNext(); return pclDim();
            case EScriptKw::Public:
            case EScriptKw::Private: return pclVisibility();
            case EScriptKw::Const: vNext(); vConst(); return nullptr;
            case EScriptKw::ReDim: vNext(); return pclReDim(iLine, iColumn);
            case EScriptKw::Set: vNext(); return pclAssign(iLine, iColumn, true);
            case EScriptKw::Call: vNext(); return pclCall(iLine, iColumn);
            case EScriptKw::If: vNext(); return pclIf(iLine, iColumn);
            case EScriptKw::Select: vNext(); return pclSelect(iLine, iColumn);
            case EScriptKw::For: vNext(); return pclFor(iLine, iColumn);
            case EScriptKw::Do: vNext(); return pclDo(iLine, iColumn);
            case EScriptKw::While: vNext(); return pclWhile(iLine, iColumn);
            case EScriptKw::With: vNext(); return pclWith(iLine, iColumn);
            case EScriptKw::Exit: vNext(); return pclExit(iLine, iColumn);
            case EScriptKw::On: vNext(); return pclOnError(iLine, iColumn);
            case EScriptKw::Option:
                vNext();
                vExpectKw(EScriptKw::Explicit, 1002);
                m_clParsed.m_fExplicit = true;
                return nullptr;
            case EScriptKw::Randomize: {
                vNext();
                PScriptExpr pclSeed;
                // Without a seed the expression stays null, and the statement node receives that
                // null.
                if (!fStatementEnd())
                    pclSeed = pclExpr();
                return std::make_unique<CScriptRandomizeStmt>(iLine, iColumn, std::move(pclSeed));
            }
            case EScriptKw::Erase: {
                vNext();
                PScriptExpr pcl = std::make_unique<CScriptNameExpr>(rTok().m_iLine, rTok().m_iColumn, cStrName());
                return std::make_unique<CScriptEraseStmt>(iLine, iColumn, std::move(pcl));
            }
            // Stop is accepted and leaves no node, so it has no effect when the script runs.
            case EScriptKw::Stop: vNext(); return nullptr;
            case EScriptKw::Property:
                // Without Get, Let or Set behind it the word is an ordinary name, as in "property
                // = 1".
                if (!fPropertyDefinition())
                    return pclExpressionStatement(iLine, iColumn);
                vProcedure(false, false);
                return nullptr;
            case EScriptKw::Sub:
            case EScriptKw::Function:
                vProcedure(false, false);
                return nullptr;
            case EScriptKw::Class: vNext(); vClass(); return nullptr;
            case EScriptKw::Let: vNext(); return pclAssign(iLine, iColumn, false);
            case EScriptKw::None:
            case EScriptKw::Me:
                return pclExpressionStatement(iLine, iColumn);
            // aBlock stops at the word its loop waits for, so a Next or Loop that arrives here
            // closes nothing: either no loop is open or another block inside it is still open.
            // vFail does not return, so no break is needed.
            case EScriptKw::Next: vFail(1055);
            case EScriptKw::Loop: vFail(1038);
            default:
                if (fNameKeyword(r.m_eKw))
                    return pclExpressionStatement(iLine, iColumn);
                vFail(1024);
            }
        }
        if (fOp(EScriptOp::Dot))
            return pclExpressionStatement(iLine, iColumn);
        vFail(1024);
    }

    PScriptStmt pclVisibility()
    {
        const bool fPublic = fKw(EScriptKw::Public);
        vNext();
        bool fDefault = false;
        // "Public default" and "Public default, x" declare a field of that name.
        const CScriptToken& rAfter = rTok(1);
        // Looks one token past the word after Public or Private. The answer matters only if that
        // word is Default: "Public default(3)" declares an array field of that name, whereas
        // "Public Default Function X" marks X as the default member.
        const bool fDefaultIsName = rAfter.m_eTok == EScriptTok::Newline || rAfter.m_eTok == EScriptTok::Colon
            || rAfter.m_eTok == EScriptTok::End || rAfter.m_eOp == EScriptOp::Comma || rAfter.m_eOp == EScriptOp::LParen;
        if (fKw(EScriptKw::Default) && !fDefaultIsName) {
            if (!fPublic)
                vFail(1057);
            fDefault = true;
            vNext();
        }
        if (fKw(EScriptKw::Sub) || fKw(EScriptKw::Function) || fPropertyDefinition()) {
            vProcedure(!fPublic, fDefault);
            return nullptr;
        }
        // Default can mark a procedure or property but not a variable or constant.
        if (fDefault)
            vFail(1056);
        if (fKw(EScriptKw::Const)) {
            vNext();
            vConst();
            return nullptr;
        }
        if (!m_fTopLevel && !m_pclClass)
            vFail(1024);
        return pclDim(fPublic);
    }

    // Dim a, b(3), c(): a statement that makes the arrays when it runs (null
    // when it declares none); the fields of a class are made with the object.
    PScriptStmt pclDim(bool fPublic = true)
    {
        std::unique_ptr<CScriptDimStmt> pclArrays;
        do {
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            const QString clStrName = cStrName();
            CScriptArrayDecl clDecl;
            bool fArray = false;
            if (fOp(EScriptOp::LParen)) {
                fArray = true;
                vNext();
                if (fOp(EScriptOp::RParen)) {
                    // Empty parentheses leave the list of bounds empty and set the flag instead,
                    // which tells "Dim a()" from an array with fixed bounds.
                    clDecl.m_fDynamic = true;
                } else {
                    for (;;) {
                        // The sign is a token of its own: "Dim a(-1)" arrives as a minus and the
                        // literal 1, and the bound -1 is put together below.
                        bool fNegative = false;
                        if (fOp(EScriptOp::Minus)) {
                            fNegative = true;
                            vNext();
                        }
                        // Bounds here must be number literals, so "Dim a(n)" gives 1026. ReDim is
                        // the form that takes expressions.
                        if (!fIs(EScriptTok::Literal) || !rTok().m_clValue.fIsNumeric())
                            vFail(1026);
                        const double d = rTok().m_clValue.dNumber();
                        // The largest bound let through is below 2147483647, so bound plus one,
                        // the number of elements counted from 0, still fits in 32 bits. Written as
                        // a negated test it also turns away a value that is not a number.
                        if (!(d >= 0 && d < 2147483647.0))
                            vFail(1026);
                        clDecl.m_aUpper.push_back(int32_t(fNegative ? -d : d));
                        vNext();
                        if (!fOp(EScriptOp::Comma))
                            break;
                        vNext();
                    }
                }
                vExpectOp(EScriptOp::RParen, 1006);
            }
            vDeclare(clStrName, fPublic, fArray ? &clDecl : nullptr, iLine, iColumn);
            // Class fields hand their bounds to the class through vDeclare and make no statement.
            // For other arrays one Dim statement collects all arrays of the line, so "Dim a(1), x,
            // b(2)" gives a single node with two items.
            if (fArray && !(m_pclClass && m_fClassLevel)) {
                if (!pclArrays)
                    pclArrays = std::make_unique<CScriptDimStmt>(iLine, iColumn);
                pclArrays->m_aItems.push_back({std::make_unique<CScriptNameExpr>(iLine, iColumn, clStrName),
                                               std::move(clDecl.m_aUpper), clDecl.m_fDynamic});
            }
            if (!fOp(EScriptOp::Comma))
                break;
            vNext();
        } while (true);
        return pclArrays;
    }

    void vDeclare(const QString& clStrName, bool fPublic, const CScriptArrayDecl* pclArray, int iLine, int iColumn)
    {
        const QString clStrKey = clStrName.toLower();
        // The class test has to come before the top-level test, because m_fTopLevel stays true
        // directly inside a class body. In the other order a field would become a global variable.
        if (m_pclClass && m_fClassLevel) {
            if (!m_pclClass->fAddField(clStrName, fPublic, pclArray))
                throw CScriptError::clSyntax(1041, iLine, iColumn);
            return;
        }
        if (m_fTopLevel) {
            for (const CScriptParsed::CDecl& r : m_clParsed.m_aGlobals)
                if (r.m_clStrName.toLower() == clStrKey)
                    throw CScriptError::clSyntax(1041, iLine, iColumn);
            CScriptParsed::CDecl cl;
            cl.m_clStrName = clStrName;
            cl.m_iLine = iLine;
            cl.m_iColumn = iColumn;
            m_clParsed.m_aGlobals.push_back(cl);
            return;
        }
        // The table already holds the parameters and, in a Function or Property Get, the
        // procedure's own name for its result. A Dim of one of these gives 1041 just as a second
        // Dim does.
        if (m_pclProcedure->m_hLocals.contains(clStrKey))
            throw CScriptError::clSyntax(1041, iLine, iColumn);
        // Slots are handed out in order of declaration: in "Function F(a)" the parameter a has
        // slot 0, the result F slot 1, and the first Dim gets slot 2.
        m_pclProcedure->m_hLocals.insert(clStrKey, m_pclProcedure->m_iSlotCount++);
    }

    void vConst()
    {
        do {
            const QString clStrName = cStrName();
            vExpectOp(EScriptOp::Eq, 1011);
            CScriptParsed::CConst cl;
            cl.m_clStrName = clStrName;
            // Any expression is accepted here and kept unevaluated with its owner.
            cl.m_pclValue = pclExpr();
            // The two owner pointers tell the scope: both null for a global constant, one set for
            // a local or a class constant. At class level the procedure stays null because
            // m_fTopLevel is still true there. vProcedure also uses the procedure pointer to find
            // the constants of a definition it replaces.
            cl.m_pclProcedure = m_fTopLevel ? nullptr : m_pclProcedure;
            cl.m_pclClass = m_pclClass && m_fClassLevel ? m_pclClass : nullptr;
            m_clParsed.m_aConsts.push_back(std::move(cl));
            if (!fOp(EScriptOp::Comma))
                break;
            vNext();
        } while (true);
    }

    PScriptStmt pclReDim(int iLine, int iColumn)
    {
        bool fPreserve = false;
        if (fKw(EScriptKw::Preserve)) {
            fPreserve = true;
            vNext();
        }
        auto pcl = std::make_unique<CScriptReDimStmt>(iLine, iColumn, fPreserve);
        do {
            CScriptReDimStmt::CItem clItem;
            const int iNameLine = rTok().m_iLine, iNameColumn = rTok().m_iColumn;
            const QString clStrName = cStrName();
            // ReDim declares the name where nothing else does, Option Explicit or not.
            m_pclProcedure->m_aReDimmed.insert(clStrName.toLower());
            clItem.m_pclTarget = std::make_unique<CScriptNameExpr>(iNameLine, iNameColumn, clStrName);
            vExpectOp(EScriptOp::LParen, 1005);
            for (;;) {
                clItem.m_aBounds.push_back(pclExpr());
                if (!fOp(EScriptOp::Comma))
                    break;
                vNext();
            }
            vExpectOp(EScriptOp::RParen, 1006);
            pcl->m_aItems.push_back(std::move(clItem));
            if (!fOp(EScriptOp::Comma))
                break;
            vNext();
        } while (true);
        return pcl;
    }

    PScriptStmt pclAssign(int iLine, int iColumn, bool fSet)
    {
        // The target is read with pclPostfix because "=" is a comparison inside an expression:
        // pclExpr would take "a = 1" whole and leave no equals sign for the check below.
        PScriptExpr pclTarget = pclPostfix();
        vExpectOp(EScriptOp::Eq, 1011);
        PScriptExpr pclValue = pclExpr();
        return std::make_unique<CScriptAssignStmt>(iLine, iColumn, std::move(pclTarget), std::move(pclValue), fSet);
    }

    // "Call ((Foo)) (x)": parentheses around the callee change nothing.
    static PScriptExpr pclWithoutParens(PScriptExpr pcl)
    {
        // The inner pointer lives in the node that pcl owns. Move assignment of a unique_ptr
        // releases the source before it deletes the old object, so the inner expression survives
        // the removal of its parentheses.
        while (auto* pParen = dynamic_cast<CScriptParenExpr*>(pcl.get()))
            pcl = std::move(pParen->rInner());
        return pcl;
    }
    // The expression inside any parentheses around it.
    static CScriptExpr* pclInsideParens(const PScriptExpr& rpcl)
    {
        CScriptExpr* pcl = rpcl.get();
        while (auto* pParen = dynamic_cast<CScriptParenExpr*>(pcl))
            pcl = pParen->rInner().get();
        return pcl;
    }

    PScriptStmt pclCall(int iLine, int iColumn)
    {
        PScriptExpr pcl = pclPostfix();
        // pclPostfix has already merged "(Foo)(x)" for a plain name. Other callees arrive as an
        // index on a group: in "Call (obj.Bar)(x)" the group is opened and x becomes the argument
        // list of the member Bar.
        auto* pIndex = dynamic_cast<CScriptIndexExpr*>(pcl.get());
        if (pIndex && dynamic_cast<CScriptParenExpr*>(pIndex->rTarget().get()))
            pcl = pclWithArgs(pclWithoutParens(std::move(pIndex->rTarget())), std::move(pIndex->rArgs()));
        else
            pcl = pclWithoutParens(std::move(pcl));
        // A bare name is only a reference to something, so "Call Foo" needs a call node with an
        // empty argument list.
        if (auto* pName = dynamic_cast<CScriptNameExpr*>(pcl.get()))
            pcl = std::make_unique<CScriptCallExpr>(pName->m_iLine, pName->m_iColumn, pName->cStrName(), CScriptExprList());
        return std::make_unique<CScriptCallStmt>(iLine, iColumn, std::move(pcl));
    }

    // An assignment or a call written as a statement: "x = 1", "Foo 1, 2", "obj.Bar (x)".
    PScriptStmt pclExpressionStatement(int iLine, int iColumn)
    {
        // The start is kept because the callee may be parsed up to three times: up to a "(" after
        // a blank, then whole as a possible assignment target, and again without its last argument
        // list. Parsing again works since the rules only read the tokens.
        const size_t uStart = m_uPos;
        m_uLastParen = size_t(-1);
        // "Foo (a).b, c": a "(" after a blank starts the first argument.
        m_fCallee = true;
        PScriptExpr pcl = pclPostfix();
        if (fOp(EScriptOp::LParen)) {
            const size_t uCallee = m_uPos;
            // A "(" after a blank can be an index or an argument. "a (0) = 5" is an assignment, so
            // the whole chain is tried first; if no equals sign follows, as in "Foo (a), b", the
            // position goes back to the "(" and the callee found before is kept.
            m_uPos = uStart;
            PScriptExpr pclWhole = pclPostfix();
            if (fOp(EScriptOp::Eq)) {
                pcl = std::move(pclWhole);
            } else {
                // The trial parse is dropped, and what it noted with it.
                m_uPos = uCallee;
                // The noted pointers lead into the trial tree, which is freed at the end of this
                // block. If they stayed, a later node at the same address could pass the
                // comparison in pclAsCallStatement.
                m_uLastParen = size_t(-1);
                m_pclLastCallExpr = nullptr;
                m_pclLastCallArgs = nullptr;
            }
        }
        if (fOp(EScriptOp::Eq)) {
            vNext();
            PScriptExpr pclValue = pclExpr();
            return std::make_unique<CScriptAssignStmt>(iLine, iColumn, std::move(pcl), std::move(pclValue), false);
        }
        // "Foo" and "Foo(x)" are complete here. "Foo (x)" with a blank is not: its "(" is still
        // unread, and the loop below parses "(x)" as an argument that is a group in parentheses.
        if (fStatementEnd())
            return std::make_unique<CScriptCallStmt>(iLine, iColumn, pclAsCallStatement(std::move(pcl)));
        // Arguments without parentheses follow; a group in parentheses at the
        // end of the callee was the start of the first argument.
        const size_t uLastParen = m_uLastParen;
        if (uLastParen != size_t(-1)) {
            m_uPos = uStart;
            // Example: "Foo(1) + 2, 3" is first read as the call Foo(1), with "+" left over. The
            // second parse stops at that "(", giving the callee Foo, and the arguments become "(1)
            // + 2" and "3". The mark is cleared straight afterwards so that the arguments can
            // contain calls.
            m_uStopAt = uLastParen;
            pcl = pclPostfix();
            m_uStopAt = size_t(-1);
        }
        CScriptExprList aArgs;
        for (;;) {
            // A comma where an argument should start means an omitted one: "Foo , 2" passes two
            // arguments.
            if (fOp(EScriptOp::Comma))
                aArgs.push_back(pclMissing());
            else
                aArgs.push_back(pclExpr());
            if (!fOp(EScriptOp::Comma))
                break;
            vNext();
            // A comma at the end counts too: "Foo 1," passes 1 and an omitted argument.
            if (fStatementEnd())
                aArgs.push_back(pclMissing());
        }
        return std::make_unique<CScriptCallStmt>(iLine, iColumn, pclWithArgs(std::move(pcl), std::move(aArgs)));
    }

    PScriptExpr pclMissing() const
    {
        return std::make_unique<CScriptLiteralExpr>(rTok().m_iLine, rTok().m_iColumn, CScriptValue::clError(g_lMissing));
    }

    // A callee that ended in one parenthesised argument passes it by value.
    PScriptExpr pclAsCallStatement(PScriptExpr pcl)
    {
        if (auto* pName = dynamic_cast<CScriptNameExpr*>(pcl.get()))
            return std::make_unique<CScriptCallExpr>(pName->m_iLine, pName->m_iColumn, pName->cStrName(), CScriptExprList());
        // The argument pointer may be used only while the noted call is this very node, because
        // pclPostfix clears the node pointer and leaves the other one alone. The comparison
        // therefore has to come first.
        if (m_pclLastCallExpr == pcl.get() && m_pclLastCallArgs && m_pclLastCallArgs->size() == 1) {
            PScriptExpr& rArg = m_pclLastCallArgs->front();
            // The group node around the argument marks it as a value, the same form that "Foo (x)"
            // gets. A literal names no variable and needs no wrapping. With two or more arguments
            // the parentheses are just the argument list, and nothing is wrapped.
            if (!dynamic_cast<CScriptLiteralExpr*>(rArg.get()))
                rArg = std::make_unique<CScriptParenExpr>(rArg->m_iLine, rArg->m_iColumn, std::move(rArg));
        }
        return pcl;
    }

    PScriptExpr pclWithArgs(PScriptExpr pcl, CScriptExprList aArgs)
    {
        // Where the arguments go depends on the callee: a name becomes a call, a member without
        // arguments takes them itself, and anything else is indexed. So "obj.Bar 1" fills the
        // member node, while "obj.Bar(1) (2)" puts an index node around it.
        if (auto* pName = dynamic_cast<CScriptNameExpr*>(pcl.get()))
            return std::make_unique<CScriptCallExpr>(pName->m_iLine, pName->m_iColumn, pName->cStrName(), std::move(aArgs));
        if (auto* pMember = dynamic_cast<CScriptMemberExpr*>(pcl.get()); pMember && !pMember->fHasArgs()) {
            pMember->vSetArgs(std::move(aArgs));
            return pcl;
        }
        return std::make_unique<CScriptIndexExpr>(pcl->m_iLine, pcl->m_iColumn, std::move(pcl), std::move(aArgs));
    }

    PScriptStmt pclIf(int iLine, int iColumn)
    {
        auto pcl = std::make_unique<CScriptIfStmt>(iLine, iColumn);
        PScriptExpr pclCondition = pclExpr();
        vExpectKw(EScriptKw::Then, 1017);
        // The token after Then chooses the form: a line end starts a block, anything else a
        // one-line If. Comments are gone by now, so "If a Then" followed by a comment is still a
        // block.
        if (!fIs(EScriptTok::Newline) && !fIs(EScriptTok::End)) {
            // One line: If c Then a : b Else d : e (a colon straight after Then, too).
            ++m_iSingleLineIf;
            CScriptIfStmt::CBranch clBranch;
            clBranch.m_pclCondition = std::move(pclCondition);
            clBranch.m_aBody = aSingleLine();
            pcl->m_aBranches.push_back(std::move(clBranch));
            if (fKw(EScriptKw::Else)) {
                vNext();
                pcl->m_aElse = aSingleLine();
            }
            --m_iSingleLineIf;
            // A closing "End If" on the same line may be written or left out; here it is read past
            // so that the caller does not meet it.
            if (fKw(EScriptKw::End) && fKw(EScriptKw::If, 1)) {
                vNext();
                vNext();
            }
            return pcl;
        }
        CScriptIfStmt::CBranch clBranch;
        clBranch.m_pclCondition = std::move(pclCondition);
        clBranch.m_aBody = aBlock({EScriptKw::ElseIf, EScriptKw::Else, EScriptKw::End});
        pcl->m_aBranches.push_back(std::move(clBranch));
        while (fKw(EScriptKw::ElseIf)) {
            vNext();
            CScriptIfStmt::CBranch cl;
            cl.m_pclCondition = pclExpr();
            vExpectKw(EScriptKw::Then, 1017);
            cl.m_aBody = aBlock({EScriptKw::ElseIf, EScriptKw::Else, EScriptKw::End});
            pcl->m_aBranches.push_back(std::move(cl));
        }
        if (fKw(EScriptKw::Else)) {
            vNext();
            // After Else the block ends only at End, so a second Else or an ElseIf reaches
            // pclStatement and fails with 1024.
            pcl->m_aElse = aBlock({EScriptKw::End});
        }
        vEndOf(EScriptKw::If, 1012);
        return pcl;
    }

    CScriptBlock aSingleLine()
    {
        CScriptBlock a;
        // A line end closes this body, which is why aBlock, which skips line ends, cannot be used.
        // Else is left to the nearest If: in "If a Then If b Then x Else y" the inner call stops
        // at Else first, so y belongs to the test of b.
        while (!fIs(EScriptTok::Newline) && !fIs(EScriptTok::End) && !fKw(EScriptKw::Else)) {
            if (fIs(EScriptTok::Colon)) {
                vNext();
                continue;
            }
            // Leaves the closing words to their owner: in a Sub that ends with "If a Then x = 1
            // End Sub" the procedure still has to see its End.
            if (fEndOfBlockOnLine())
                break;
            if (PScriptStmt pcl = pclStatement())
                a.push_back(std::move(pcl));
            if (fIs(EScriptTok::Colon))
                vNext();
            else if (!fIs(EScriptTok::Newline) && !fIs(EScriptTok::End) && !fKw(EScriptKw::Else) && !fEndOfBlockOnLine())
                vFail(1025);
        }
        return a;
    }

    PScriptStmt pclSelect(int iLine, int iColumn)
    {
        vExpectKw(EScriptKw::Case, 1021);
        auto pcl = std::make_unique<CScriptSelectStmt>(iLine, iColumn, pclExpr());
        vEndStatement();
        vSkipEnds();
        while (fKw(EScriptKw::Case)) {
            vNext();
            // "Case 4  x = 400", "Case Else x = 500": the body may start on
            // the line of its values, without a colon.
            if (fKw(EScriptKw::Else)) {
                vNext();
                // The loop goes on after Case Else, so Case lines written below it are still
                // collected.
                pcl->m_aElse = aBlock({EScriptKw::End, EScriptKw::Case});
                continue;
            }
            CScriptSelectStmt::CCase clCase;
            for (;;) {
                // One Case may list several values: "Case 1, 2, 5" puts three expressions in front
                // of one body.
                clCase.m_aValues.push_back(pclExpr());
                if (!fOp(EScriptOp::Comma))
                    break;
                vNext();
            }
            clCase.m_aBody = aBlock({EScriptKw::End, EScriptKw::Case});
            pcl->m_aCases.push_back(std::move(clCase));
        }
        vEndOf(EScriptKw::Select, 1022);
        return pcl;
    }

    PScriptStmt pclFor(int iLine, int iColumn)
    {
        if (fKw(EScriptKw::Each)) {
            vNext();
            auto pcl = std::make_unique<CScriptForEachStmt>(iLine, iColumn);
            pcl->m_pclVariable = std::make_unique<CScriptNameExpr>(rTok().m_iLine, rTok().m_iColumn, cStrName());
            vExpectKw(EScriptKw::In, 1046);
            pcl->m_pclCollection = pclExpr();
            pcl->m_aBody = aBlock({EScriptKw::Next});
            vNextOf();
            return pcl;
        }
        auto pcl = std::make_unique<CScriptForStmt>(iLine, iColumn);
        pcl->m_pclVariable = std::make_unique<CScriptNameExpr>(rTok().m_iLine, rTok().m_iColumn, cStrName(1040));
        vExpectOp(EScriptOp::Eq, 1011);
        pcl->m_pclStart = pclExpr();
        vExpectKw(EScriptKw::To, 1013);
        pcl->m_pclEnd = pclExpr();
        // Without Step the expression stays null in the node.
        if (fKw(EScriptKw::Step)) {
            vNext();
            pcl->m_pclStep = pclExpr();
        }
        pcl->m_aBody = aBlock({EScriptKw::Next});
        vNextOf();
        return pcl;
    }

    void vNextOf()
    {
        vExpectKw(EScriptKw::Next, 1020);
        // A variable name after Next is read past and has no effect.
        if (fIs(EScriptTok::Name) && rTok().m_eKw == EScriptKw::None)
            vNext();
    }

    PScriptStmt pclDo(int iLine, int iColumn)
    {
        auto pcl = std::make_unique<CScriptDoStmt>(iLine, iColumn);
        if (fKw(EScriptKw::While) || fKw(EScriptKw::Until)) {
            pcl->m_fUntil = fKw(EScriptKw::Until);
            vNext();
            pcl->m_pclCondition = pclExpr();
        } else if (!fStatementEnd()) {
            // After Do only While, Until or the end of the statement may follow; "Do x" gives
            // 1028.
            vFail(1028);
        }
        pcl->m_aBody = aBlock({EScriptKw::Loop});
        vExpectKw(EScriptKw::Loop, 1019);
        if (fKw(EScriptKw::While) || fKw(EScriptKw::Until)) {
            // The condition stands at the top or at the bottom. With "Do While a" the pointer is
            // already set, so a second condition after Loop gives 1025; with neither it stays
            // null.
            if (pcl->m_pclCondition)
                vFail(1025);
            pcl->m_fUntil = fKw(EScriptKw::Until);
            // Tells a condition after Loop from one after Do, as both are kept in the same field.
            pcl->m_fTestAfter = true;
            vNext();
            pcl->m_pclCondition = pclExpr();
        }
        return pcl;
    }

    PScriptStmt pclWhile(int iLine, int iColumn)
    {
        // While ... Wend shares the node of Do. It sets neither m_fUntil nor m_fTestAfter and so
        // relies on their initial values meaning the same as "Do While".
        auto pcl = std::make_unique<CScriptDoStmt>(iLine, iColumn);
        pcl->m_pclCondition = pclExpr();
        pcl->m_aBody = aBlock({EScriptKw::Wend});
        vExpectKw(EScriptKw::Wend, 1018);
        return pcl;
    }

    PScriptStmt pclWith(int iLine, int iColumn)
    {
        auto pcl = std::make_unique<CScriptWithStmt>(iLine, iColumn, pclExpr());
        pcl->m_aBody = aBlock({EScriptKw::End});
        vEndOf(EScriptKw::With, 1029);
        return pcl;
    }

    PScriptStmt pclExit(int iLine, int iColumn)
    {
        // Exit becomes a flow value: eExecBlock stops at the first statement that does not return
        // Normal and hands the value up. Exit Sub and its relatives give 1039 at the top level,
        // where there is no procedure to leave.
        EScriptFlow eFlow = EScriptFlow::Normal;
        if (fKw(EScriptKw::Do))
            eFlow = EScriptFlow::ExitDo;
        else if (fKw(EScriptKw::For))
            eFlow = EScriptFlow::ExitFor;
        else if ((fKw(EScriptKw::Sub) || fKw(EScriptKw::Function) || fKw(EScriptKw::Property)) && !m_fTopLevel)
            eFlow = EScriptFlow::ExitProc;
        else
            vFail(1039);
        vNext();
        return std::make_unique<CScriptExitStmt>(iLine, iColumn, eFlow);
    }

    PScriptStmt pclOnError(int iLine, int iColumn)
    {
        vExpectKw(EScriptKw::Error, 1002);
        if (fKw(EScriptKw::Resume)) {
            vNext();
            vExpectKw(EScriptKw::Next, 1020);
            return std::make_unique<CScriptOnErrorStmt>(iLine, iColumn, true);
        }
        vExpectKw(EScriptKw::GoTo, 1002);
        // GoTo takes the number 0 and nothing else, which turns the handling off again; a label or
        // another number gives 1002.
        if (!fIs(EScriptTok::Literal) || rTok().m_clValue.dNumber() != 0 || !rTok().m_clValue.fIsNumeric())
            vFail(1002);
        vNext();
        return std::make_unique<CScriptOnErrorStmt>(iLine, iColumn, false);
    }

    // --- procedures and classes ---
    void vProcedure(bool fPrivate, bool fDefault)
    {
        const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
        // Definitions are allowed at the top level and directly in a class. Inside a procedure
        // both flags are false, so a nested Sub gives 1024.
        if (!m_fTopLevel && !(m_pclClass && m_fClassLevel))
            vFail(1024);
        auto pcl = std::make_unique<CScriptProcedure>();
        pcl->m_pclUnit = &m_rUnit;
        pcl->m_fPublic = !fPrivate;
        pcl->m_fDefault = fDefault;
        pcl->m_pclClass = m_pclClass;
        pcl->m_iLine = iLine;
        // Keeps the opening word, because the body has to be closed by the same one: a Function
        // ended with "End Sub" gives 1015.
        EScriptKw eEnd = rTok().m_eKw;
        if (fKw(EScriptKw::Sub)) {
            pcl->m_eKind = CScriptProcedure::EKind::Sub;
        } else if (fKw(EScriptKw::Function)) {
            pcl->m_eKind = CScriptProcedure::EKind::Function;
        } else {
            if (!m_pclClass)
                vFail(1048);
            vNext();
            if (fKw(EScriptKw::Get))
                pcl->m_eKind = CScriptProcedure::EKind::PropertyGet;
            else if (fKw(EScriptKw::Let))
                pcl->m_eKind = CScriptProcedure::EKind::PropertyLet;
            else if (fKw(EScriptKw::Set))
                pcl->m_eKind = CScriptProcedure::EKind::PropertySet;
            else
                vFail(1049);
            // Among the property forms only Get can be the default.
            if (fDefault && pcl->m_eKind != CScriptProcedure::EKind::PropertyGet)
                vFail(1058);
        }
        vNext();
        pcl->m_clStrName = cStrName();
        if (fOp(EScriptOp::LParen)) {
            vNext();
            while (!fOp(EScriptOp::RParen)) {
                CScriptParam clParam;
                if (fKw(EScriptKw::ByVal)) {
                    clParam.m_fByVal = true;
                    vNext();
                } else if (fKw(EScriptKw::ByRef)) {
                    vNext();
                }
                clParam.m_clStrName = cStrName();
                // Empty parentheses after a parameter, as in "Sub S(a())", are accepted and leave
                // no trace in the parameter.
                if (fOp(EScriptOp::LParen)) {
                    vNext();
                    vExpectOp(EScriptOp::RParen, 1006);
                }
                if (pcl->m_hLocals.contains(clParam.m_clStrName.toLower()))
                    vFail(1041);
                // A parameter's slot is its position, so parameters fill the slots from 0 without
                // gaps; the result and the locals come after them.
                pcl->m_hLocals.insert(clParam.m_clStrName.toLower(), int(pcl->m_aParams.size()));
                pcl->m_aParams.push_back(clParam);
                if (!fOp(EScriptOp::Comma))
                    break;
                vNext();
            }
            vExpectOp(EScriptOp::RParen, 1006);
        }
        pcl->m_iSlotCount = int(pcl->m_aParams.size());
        if (pcl->m_eKind == CScriptProcedure::EKind::Function || pcl->m_eKind == CScriptProcedure::EKind::PropertyGet) {
            // The result is a local variable under the procedure's own name. In "Function F(a, b)"
            // a and b have slots 0 and 1, F has slot 2, and the first Dim in the body gets 3.
            pcl->m_iResultSlot = pcl->m_iSlotCount++;
            pcl->m_hLocals.insert(pcl->m_clStrName.toLower(), pcl->m_iResultSlot);
        }
        const QString clStrLower = pcl->m_clStrName.toLower();
        if ((clStrLower == QLatin1String("class_initialize") || clStrLower == QLatin1String("class_terminate"))
            && !pcl->m_aParams.empty())
            vFail(1053);
        // Let and Set receive the assigned value as a parameter, so at least one has to be
        // declared.
        if ((pcl->m_eKind == CScriptProcedure::EKind::PropertyLet || pcl->m_eKind == CScriptProcedure::EKind::PropertySet)
            && pcl->m_aParams.empty())
            vFail(1054);
        // The body.
        CScriptProcedure* pclOuter = m_pclProcedure;
        const bool fOuterTop = m_fTopLevel, fOuterClassLevel = m_fClassLevel;
        // From here on Dim and Const in the body belong to the new procedure. m_pclClass stays set
        // within a method; clearing m_fClassLevel is what keeps its Dim from adding fields. A
        // syntax error skips the restoring below, which does not matter because it ends the parse.
        m_pclProcedure = pcl.get();
        m_fTopLevel = false;
        m_fClassLevel = false;
        pcl->m_aBody = aBlock({EScriptKw::End});
        m_pclProcedure = pclOuter;
        m_fTopLevel = fOuterTop;
        m_fClassLevel = fOuterClassLevel;
        const long lExpected = eEnd == EScriptKw::Sub ? 1016 : eEnd == EScriptKw::Function ? 1015 : 1050;
        vEndOf(eEnd, lExpected);
        if (m_pclClass) {
            // A class has one default name. A further procedure marked default passes this test
            // only under that same name, compared without case; clStrLower was taken earlier
            // because pcl is moved away below.
            if (fDefault && m_pclClass->m_iDefault >= 0 && m_pclClass->rMember(m_pclClass->m_iDefault).m_clStrName.toLower() != clStrLower)
                throw CScriptError::clSyntax(1052, iLine, iColumn);
            if (!m_pclClass->fAddProcedure(std::move(pcl)))
                throw CScriptError::clSyntax(1041, iLine, iColumn);
            return;
        }
        // A procedure defined again replaces the earlier definition, with its constants.
        for (auto& rp : m_rUnit.m_aProcedures) {
            if (rp->m_clStrName.toLower() == clStrLower) {
                // The constants go first, while rp still points to the old procedure. After the
                // assignment that object is deleted, and their owner pointers would lead nowhere.
                // The new definition keeps the old one's place in the list.
                std::erase_if(m_clParsed.m_aConsts,
                              [&](const CScriptParsed::CConst& r) { return r.m_pclProcedure == rp.get(); });
                rp = std::move(pcl);
                return;
            }
        }
        m_rUnit.m_aProcedures.push_back(std::move(pcl));
    }

    void vClass()
    {
        if (!m_fTopLevel)
            vFail(1024);
        const QString clStrName = cStrName();
        auto pclClass = std::make_shared<CScriptClass>(clStrName);
        // A plain pointer suffices for the parse and for the methods that store it: the class
        // object stays at its address when the shared pointer is handed over at the end.
        m_pclClass = pclClass.get();
        m_fClassLevel = true;
        vEndStatement();
        vSkipEnds();
        // Not read with aBlock, because a class body holds declarations only: a statement such as
        // "x = 1" gives 1024.
        while (!fKw(EScriptKw::End)) {
            if (fIs(EScriptTok::End))
                vFail(1014);
            if (fKw(EScriptKw::Dim)) {
                vNext();
                // The result can be dropped, since at class level pclDim makes no statement and
                // returns null. The same holds for pclVisibility below.
                pclDim(true);
            } else if (fKw(EScriptKw::Public) || fKw(EScriptKw::Private)) {
                pclVisibility();
            } else if (fKw(EScriptKw::Sub) || fKw(EScriptKw::Function) || fPropertyDefinition()) {
                vProcedure(false, false);
            } else {
                vFail(1024);
            }
            vEndStatement();
            vSkipEnds();
        }
        vEndOf(EScriptKw::Class, 1047);
        m_pclClass = nullptr;
        m_fClassLevel = false;
        m_clParsed.m_aClasses.push_back(std::move(pclClass));
    }

    // --- expressions ---
    PScriptExpr pclExpr()
    {
        CNesting clNesting(*this);
        return pclImp();
    }

    template <class FNext>
    PScriptExpr pclLogical(EScriptKw eKw, EScriptBinary eOp, FNext fnNext)
    {
        PScriptExpr pcl = fnNext();
        while (fKw(eKw)) {
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            vNext();
            // Passing the left side with std::move only binds a reference; the move happens when
            // the node is built, after the right side has been parsed. The loop groups from the
            // left: "a Or b Or c" becomes "(a Or b) Or c".
            pcl = pclOperator<CScriptBinaryExpr>(iLine, iColumn, eOp, std::move(pcl), fnNext());
        }
        return pcl;
    }

    PScriptExpr pclImp() { return pclLogical(EScriptKw::Imp, EScriptBinary::Imp, [this] { return pclEqv(); }); }
    PScriptExpr pclEqv() { return pclLogical(EScriptKw::Eqv, EScriptBinary::Eqv, [this] { return pclXor(); }); }
    PScriptExpr pclXor() { return pclLogical(EScriptKw::Xor, EScriptBinary::Xor, [this] { return pclOr(); }); }
    PScriptExpr pclOr() { return pclLogical(EScriptKw::Or, EScriptBinary::Or, [this] { return pclAnd(); }); }
    PScriptExpr pclAnd() { return pclLogical(EScriptKw::And, EScriptBinary::And, [this] { return pclNot(); }); }

    PScriptExpr pclNot()
    {
        // Not reaches over a whole comparison: "Not a = b" means "Not (a = b)". The recursion lets
        // several Nots follow one another, so each one counts as a nesting level.
        if (fKw(EScriptKw::Not)) {
            CNesting clNesting(*this);
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            vNext();
            return std::make_unique<CScriptUnaryExpr>(iLine, iColumn, CScriptUnaryExpr::EOp::Not, pclNot());
        }
        return pclCompare();
    }

    PScriptExpr pclCompare()
    {
        // An "=" met here is a comparison, since assignments consume theirs before they call
        // pclExpr: "x = a = b" assigns the outcome of comparing a with b. Chains group from the
        // left, so "1 < 2 < 3" compares the outcome of "1 < 2" with 3.
        PScriptExpr pcl = pclConcat();
        for (;;) {
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            if (fKw(EScriptKw::Is)) {
                vNext();
                pcl = pclOperator<CScriptIsExpr>(iLine, iColumn, std::move(pcl), pclConcat());
                continue;
            }
            EScriptCompare eOp;
            if (fOp(EScriptOp::Eq)) eOp = EScriptCompare::Eq;
            else if (fOp(EScriptOp::Ne)) eOp = EScriptCompare::Ne;
            else if (fOp(EScriptOp::Lt)) eOp = EScriptCompare::Lt;
            else if (fOp(EScriptOp::Gt)) eOp = EScriptCompare::Gt;
            else if (fOp(EScriptOp::Le)) eOp = EScriptCompare::Le;
            else if (fOp(EScriptOp::Ge)) eOp = EScriptCompare::Ge;
            else return pcl;
            vNext();
            pcl = pclOperator<CScriptCompareExpr>(iLine, iColumn, eOp, std::move(pcl), pclConcat());
        }
    }

    PScriptExpr pclConcat()
    {
        // Looser than the arithmetic, so "1 & 2 + 3" joins 1 and 5.
        PScriptExpr pcl = pclAdd();
        while (fOp(EScriptOp::Amp)) {
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            vNext();
            pcl = pclOperator<CScriptBinaryExpr>(iLine, iColumn, EScriptBinary::Concat, std::move(pcl), pclAdd());
        }
        return pcl;
    }

    PScriptExpr pclAdd()
    {
        PScriptExpr pcl = pclMod();
        while (fOp(EScriptOp::Plus) || fOp(EScriptOp::Minus)) {
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            const EScriptBinary eOp = fOp(EScriptOp::Plus) ? EScriptBinary::Add : EScriptBinary::Sub;
            vNext();
            pcl = pclOperator<CScriptBinaryExpr>(iLine, iColumn, eOp, std::move(pcl), pclMod());
        }
        return pcl;
    }

    PScriptExpr pclMod()
    {
        // Sits between the sums and the divisions: "7 Mod 2 * 3" is 7 Mod 6, which gives 1.
        PScriptExpr pcl = pclIntDiv();
        while (fKw(EScriptKw::Mod)) {
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            vNext();
            pcl = pclOperator<CScriptBinaryExpr>(iLine, iColumn, EScriptBinary::Mod, std::move(pcl), pclIntDiv());
        }
        return pcl;
    }

    PScriptExpr pclIntDiv()
    {
        PScriptExpr pcl = pclMul();
        while (fOp(EScriptOp::Backslash)) {
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            vNext();
            pcl = pclOperator<CScriptBinaryExpr>(iLine, iColumn, EScriptBinary::IntDiv, std::move(pcl), pclMul());
        }
        return pcl;
    }

    PScriptExpr pclMul()
    {
        // "*" and "/" share one level and group from the left: "8 / 4 * 2" is 4.
        PScriptExpr pcl = pclPower();
        while (fOp(EScriptOp::Star) || fOp(EScriptOp::Slash)) {
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            const EScriptBinary eOp = fOp(EScriptOp::Star) ? EScriptBinary::Mul : EScriptBinary::Div;
            vNext();
            pcl = pclOperator<CScriptBinaryExpr>(iLine, iColumn, eOp, std::move(pcl), pclPower());
        }
        return pcl;
    }

    PScriptExpr pclPower()
    {
        // Groups from the left as well: "2 ^ 3 ^ 2" is 8 ^ 2, which gives 64.
        PScriptExpr pcl = pclSigned();
        while (fOp(EScriptOp::Caret)) {
            const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
            vNext();
            pcl = pclOperator<CScriptBinaryExpr>(iLine, iColumn, EScriptBinary::Pow, std::move(pcl), pclSigned());
        }
        return pcl;
    }

    // A sign before an operand: "-" negates, "+" keeps it. The sign binds
    // tighter than ^: -3^2 is 9, and 2^-1 is a half.
    PScriptExpr pclSigned()
    {
        if (!fOp(EScriptOp::Minus) && !fOp(EScriptOp::Plus))
            return pclPostfix();
        // A run of signs such as "--x" recurses once for each sign, so it has to count as nesting.
        CNesting clNesting(*this);
        const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
        const bool fMinus = fOp(EScriptOp::Minus);
        vNext();
        return std::make_unique<CScriptUnaryExpr>(iLine, iColumn,
                                                  fMinus ? CScriptUnaryExpr::EOp::Negate : CScriptUnaryExpr::EOp::Plus,
                                                  pclSigned());
    }

    CScriptExprList aArgList()
    {
        vExpectOp(EScriptOp::LParen, 1005);
        CScriptExprList a;
        // "f()" has no arguments at all. It must be caught here, or the loop would take the
        // closing parenthesis for one omitted argument.
        if (fOp(EScriptOp::RParen)) {
            vNext();
            return a;
        }
        for (;;) {
            // An omitted argument shows as a comma or a closing parenthesis where an expression
            // should start: "f(1,)" and "f(,)" both have two arguments.
            if (fOp(EScriptOp::Comma) || fOp(EScriptOp::RParen))
                a.push_back(pclMissing());
            else
                a.push_back(pclExpr());
            if (!fOp(EScriptOp::Comma))
                break;
            vNext();
        }
        vExpectOp(EScriptOp::RParen, 1006);
        return a;
    }

    // True only in the second parse of pclExpressionStatement, at the "(" that starts the first
    // argument. At other times m_uStopAt holds the highest size_t value, which no token index
    // reaches.
    bool fStopHere() const { return m_uPos == m_uStopAt; }

    PScriptExpr pclMember(PScriptExpr pclObject, bool fCallee = false)
    {
        const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
        vNext(); // the dot
        // Any word may follow a dot, keywords included, so "obj.Next" and "obj.Default" are
        // members. A null object means the member belongs to the enclosing With.
        if (!fIs(EScriptTok::Name))
            vFail(1010);
        const QString clStrName = rTok().m_clStrText;
        vNext();
        // Counted by hand because the node is made without pclOperator: a long chain "a.b.c"
        // deepens the tree just as operators do.
        if (++m_iOperators > g_iMaxOperators)
            vFail(28);
        auto pcl = std::make_unique<CScriptMemberExpr>(iLine, iColumn, std::move(pclObject), clStrName, CScriptExprList());
        // The parenthesis stays unread in two cases: when the second parse has to stop here, and
        // when a statement's callee is followed by a blank, as in "obj.Bar (x), y", where it
        // starts the first argument.
        if (fOp(EScriptOp::LParen) && !fStopHere() && !(fCallee && !rTok().m_fAttached)) {
            // Kept in a local variable because the arguments run through pclPostfix, which
            // overwrites m_uLastParen; the member is set after they are parsed.
            const size_t uParen = m_uPos;
            pcl->vSetArgs(aArgList());
            m_uLastParen = uParen;
            vNoteCallArgs(pcl.get());
        }
        return pcl;
    }

    // Remembers the argument list of the last call parsed (for "Foo (x)" by value).
    void vNoteCallArgs(CScriptExpr* pcl)
    {
        // Both pointers lead into a node owned by the tree and are good only while that node stays
        // where it is. They are read right after the callee of a statement has been parsed.
        m_pclLastCallExpr = pcl;
        m_pclLastCallArgs = nullptr;
        if (auto* p = dynamic_cast<CScriptCallExpr*>(pcl))
            m_pclLastCallArgs = &p->rArgs();
        else if (auto* p = dynamic_cast<CScriptMemberExpr*>(pcl))
            m_pclLastCallArgs = &p->rArgs();
        else if (auto* p = dynamic_cast<CScriptIndexExpr*>(pcl))
            m_pclLastCallArgs = &p->rArgs();
    }

    PScriptExpr pclPostfix()
    {
        CNesting clNesting(*this);
        m_uLastParen = size_t(-1);
        m_pclLastCallExpr = nullptr;
        // The request holds for one call: it is taken over and cleared at once, so that names
        // inside the argument lists treat a "(" after a blank as a call in the usual way.
        const bool fCallee = m_fCallee;
        m_fCallee = false;
        PScriptExpr pcl = pclPrimary();
        for (;;) {
            if (fCallee && fOp(EScriptOp::LParen) && !rTok().m_fAttached)
                return pcl;
            // A dot after a blank starts a With member (an argument), not a member of this.
            if (fOp(EScriptOp::Dot) && rTok().m_fAttached) {
                // A member after an argument list means that list no longer ends the callee. In
                // "a(0).Foo 1" the "(0)" must stay an index, so the note is dropped and no second
                // parse follows.
                m_uLastParen = size_t(-1);
                m_pclLastCallExpr = nullptr;
                pcl = pclMember(std::move(pcl), fCallee);
            } else if (fOp(EScriptOp::LParen) && !fStopHere()) {
                const size_t uParen = m_uPos;
                const int iLine = rTok().m_iLine, iColumn = rTok().m_iColumn;
                CScriptExprList aArgs = aArgList();
                // Set after the arguments, whose own parsing resets it.
                m_uLastParen = uParen;
                // "(f)(x)" is "f(x)", "((a))(0)" is "a(0)": parentheses around a name change nothing.
                if (dynamic_cast<CScriptNameExpr*>(pclInsideParens(pcl)))
                    pcl = pclWithoutParens(std::move(pcl));
                if (auto* pName = dynamic_cast<CScriptNameExpr*>(pcl.get()))
                    pcl = std::make_unique<CScriptCallExpr>(pName->m_iLine, pName->m_iColumn, pName->cStrName(), std::move(aArgs));
                else
                    pcl = pclOperator<CScriptIndexExpr>(iLine, iColumn, std::move(pcl), std::move(aArgs));
                vNoteCallArgs(pcl.get());
            } else {
                return pcl;
            }
        }
    }

    PScriptExpr pclPrimary()
    {
        const CScriptToken& r = rTok();
        const int iLine = r.m_iLine, iColumn = r.m_iColumn;
        switch (r.m_eTok) {
        case EScriptTok::Literal: {
            // Copied and not moved out of the token, because pclExpressionStatement may read the
            // same tokens again.
            CScriptValue cl = r.m_clValue;
            vNext();
            return std::make_unique<CScriptLiteralExpr>(iLine, iColumn, std::move(cl));
        }
        case EScriptTok::Op:
            if (r.m_eOp == EScriptOp::LParen) {
                vNext();
                PScriptExpr pcl = pclExpr();
                vExpectOp(EScriptOp::RParen, 1006);
                // The group as a whole is not a call. Without this the list in "(a(0))" would
                // still count as the end of the callee.
                m_uLastParen = size_t(-1);
                m_pclLastCallExpr = nullptr;
                return std::make_unique<CScriptParenExpr>(iLine, iColumn, std::move(pcl));
            }
            if (r.m_eOp == EScriptOp::Dot) {
                m_uLastParen = size_t(-1);
                m_pclLastCallExpr = nullptr;
                return pclMember(nullptr);
            }
            vFail(1023);
        case EScriptTok::Name:
            // A keyword that may serve as a name is treated as one before the switch below, which
            // handles the words with a fixed meaning.
            if (r.m_eKw == EScriptKw::None || fNameKeyword(r.m_eKw)) {
                QString clStrName = r.m_clStrText;
                vNext();
                return std::make_unique<CScriptNameExpr>(iLine, iColumn, std::move(clStrName));
            }
            switch (r.m_eKw) {
            case EScriptKw::True: vNext(); return std::make_unique<CScriptLiteralExpr>(iLine, iColumn, CScriptValue::clBoolean(true));
            case EScriptKw::False: vNext(); return std::make_unique<CScriptLiteralExpr>(iLine, iColumn, CScriptValue::clBoolean(false));
            case EScriptKw::Empty: vNext(); return std::make_unique<CScriptLiteralExpr>(iLine, iColumn, CScriptValue());
            case EScriptKw::Null: vNext(); return std::make_unique<CScriptLiteralExpr>(iLine, iColumn, CScriptValue::clNull());
            case EScriptKw::Nothing: vNext(); return std::make_unique<CScriptLiteralExpr>(iLine, iColumn, CScriptValue::clNothing());
            case EScriptKw::Me: vNext(); return std::make_unique<CScriptMeExpr>(iLine, iColumn);
            case EScriptKw::New: {
                vNext();
                return std::make_unique<CScriptNewExpr>(iLine, iColumn, cStrName());
            }
            default:
                vFail(1023);
            }
        default:
            vFail(1023);
        }
    }

    std::vector<CScriptToken> m_aTokens;
    size_t m_uPos = 0;
    CScriptUnit& m_rUnit;
    CScriptParsed m_clParsed;
    // Where Dim, ReDim and Const belong at the moment: the unit's top level or the procedure being
    // read. It is not owned here.
    CScriptProcedure* m_pclProcedure = nullptr;
    // Set from the class name to "End Class", inside its methods too; m_fClassLevel tells the two
    // apart.
    CScriptClass* m_pclClass = nullptr;
    // Stays true directly in a class body and is false only inside a procedure.
    bool m_fTopLevel = true;
    bool m_fClassLevel = false;
    // A count and not a flag, since one-line Ifs can stand inside one another and the outer one is
    // still open when the inner one ends.
    int m_iSingleLineIf = 0;
    bool m_fCallee = false;
    int m_iNesting = 0;
    int m_iOperators = 0;
    // Index of the "(" of the argument list that ends the expression parsed last, or the highest
    // size_t value when it does not end in one.
    size_t m_uLastParen = size_t(-1);
    size_t m_uStopAt = size_t(-1);
    CScriptExpr* m_pclLastCallExpr = nullptr;
    CScriptExprList* m_pclLastCallArgs = nullptr;
};

} // namespace

// Adds to rUnit and returns the rest of the result. Each procedure stores the address of rUnit, so
// the unit must stay where it is as long as its procedures are used. The whole text is split into
// tokens first, so a bad character on the last line is reported before a grammar error on the
// first.
CScriptParsed CScriptParser::clParse(const QString& clStrCode, CScriptUnit& rUnit)
{
    return CParser(CScriptLexer::aTokenize(clStrCode), rUnit).clUnit();
}

// Takes the same tokens but allows one expression and no statements, so "a = 1" is a comparison
// here and an assignment in clParse.
CScriptParsed CScriptParser::clParseExpression(const QString& clStrCode, CScriptUnit& rUnit)
{
    return CParser(CScriptLexer::aTokenize(clStrCode), rUnit).clExpression();
}

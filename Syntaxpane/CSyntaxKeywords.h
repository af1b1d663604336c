// The three keyword lists of the colouring (HTML elements, HTML attributes,
// VBScript keywords), read from the keyword file. Each list is sorted and
// upper-case, with an index of the last entry per initial letter, so a lookup
// is a short backward scan instead of a search of the whole list.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <array>

class CSyntaxKeywords {
public:
    enum List { Elements, Attributes, VBScript, ListCount };

    // Reads the keyword file (Windows-1252, one entry a line). Throws
    // CFileException when it cannot be opened or read; the lists then stay empty.
    void vReadFile(const QString& clStrPath);
    // The same from the file's bytes: "[HTML-Elemente]", "[HTML-Attribute]" and
    // "[VBScript KeyWords]" select a list; lines before the first are ignored.
    void vReadContent(const QByteArray& baContent);

    // True when the word is an entry of the list; pclStrWord then receives the
    // upper-case word.
    bool fFindKeyword(QStringView clWord, List eList, QString* pclStrWord = nullptr) const;

    const QStringList& clStrAryList(List eList) const { return m_aclLists[eList]; }

private:
    void vInsert(List eList, const QString& clStrEntry);
    void vBuildIndex(List eList);

    std::array<QStringList, ListCount> m_aclLists;
    // Per list and initial letter A to Z: the position of the last entry with
    // that initial (0 for a letter without entries).
    std::array<std::array<int, 26>, ListCount> m_aiIndexes{};
};

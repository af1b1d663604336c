// One remembered item of the navigation tree: its depth, whether it was
// selected or expanded, its caption and, when expanded, its remembered
// children. Items are recognised again by caption alone, level by level.
#pragma once

#include <QByteArray>
#include <QList>

#include <cstdint>
#include <memory>
#include <vector>

class TreeStateEntry {
public:
    std::uint16_t level = 0;
    std::uint8_t fSelected = 0;
    std::uint8_t fExpanded = 0;
    // Owned; in tree order.
    QList<TreeStateEntry*> children;
    // The caption in the Windows-1252 code page, as stored.
    QByteArray text;

    TreeStateEntry() = default;
    TreeStateEntry(const TreeStateEntry&) = delete;
    TreeStateEntry& operator=(const TreeStateEntry&) = delete;
    ~TreeStateEntry() { qDeleteAll(children); }
};

// A list of entries that deletes them with itself.
class TreeStateList {
public:
    TreeStateList() = default;
    TreeStateList(const TreeStateList&) = delete;
    TreeStateList& operator=(const TreeStateList&) = delete;
    ~TreeStateList() { qDeleteAll(m_clEntries); }

    QList<TreeStateEntry*> m_clEntries;
};

// Reads of a database that only reads see one state of it for a scope: one
// read transaction instead of one per statement, which a thread reading
// thousands of rows (a worker of a parallel generation run) notices. Does
// nothing for a database other than a SQLite file.
#pragma once

class CDaoDatabase;
class CSqliteConnection;

class CDaoReadSnapshot {
public:
    explicit CDaoReadSnapshot(CDaoDatabase& clDatabase);
    ~CDaoReadSnapshot();
    CDaoReadSnapshot(const CDaoReadSnapshot&) = delete;
    CDaoReadSnapshot& operator=(const CDaoReadSnapshot&) = delete;

private:
    CSqliteConnection* m_pclConnection = nullptr;
};

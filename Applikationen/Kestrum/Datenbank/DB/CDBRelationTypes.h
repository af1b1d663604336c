// The kinds of table relation a record class answers for: what goes into an
// archive with a record, what follows an id change or a replacement during an
// import, what becomes out of date, what is deleted with it, and its own
// foreign keys. The record base inherits them, so they read CDB::RELATION_….
#pragma once

struct CDBRelationTypes {
    enum RELATIONTYPE : int {
        RELATION_EXPORT = 0,
        RELATION_IMPORTIDCHANGE = 1,
        RELATION_IMPORTCHILDREN = 2,
        RELATION_INVALIDATE = 3,
        RELATION_DELETE = 4,
        RELATION_REFERENCES = 5
    };
};

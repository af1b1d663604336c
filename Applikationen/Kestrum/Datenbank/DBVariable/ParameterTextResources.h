// The registered resources that the texts of action-label parameters link by
// file name: a multi-line text holding "<img src=\"ofen.png\">", typed as
// source, or a constant chosen as the value. Such a resource reaches the page
// only through the text, and is published and exported with the page like
// one chosen as the parameter's value.
#pragma once

#include <QList>
#include <QString>

class CDB;
class CDaoDatabase;
class CMixedRecordList;

// The ids, each once, for the VARIABLEPARAMETER rows that meet the condition.
QList<long> alResourcesLinkedByParameterTexts(CDaoDatabase* pclDatabase, const QString& clStrCondition);
// Adds to the list the resources its parameter rows link by their texts, with
// everything they take along in an export. The record gives the database.
void vAddResourcesLinkedByParameterTexts(CMixedRecordList& clList, CDB* pclRecord);

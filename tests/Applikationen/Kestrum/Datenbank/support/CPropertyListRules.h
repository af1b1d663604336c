// Test rules of action parameters over properties texts "name=value;…": a
// property exists when it is named alone or with a value. The tests derive
// the value checks and the default they need.
#pragma once

#include "Applikationen/Kestrum/Datenbank/DBSystem/CActionParameterRules.h"

class CPropertyListRules : public CActionParameterRules {
public:
    bool bPropertyExist(const QString& clStrProperties, const QString& clStrName) override
    {
        return clStrProperties.split(u';').contains(clStrName, Qt::CaseInsensitive) || !GetProperty(clStrProperties, clStrName).isNull();
    }
    QString GetProperty(const QString& clStrProperties, const QString& clStrName) override
    {
        for (const QString& clStrPair : clStrProperties.split(u';'))
            if (clStrPair.contains(u'=') && clStrPair.section(u'=', 0, 0).compare(clStrName, Qt::CaseInsensitive) == 0)
                return clStrPair.section(u'=', 1);
        return QString();
    }
    long GetPropertyAsInt(const QString& clStrProperties, const QString& clStrName) override
    {
        return GetProperty(clStrProperties, clStrName).toLong();
    }
};

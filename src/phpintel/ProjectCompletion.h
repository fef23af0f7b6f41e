/*
 * Declares the source of project names for completion and parameter hints, which caches its global
 * list by generation number.
 */
#pragma once

#include "base/ProjectNames.h"

#include <QObject>

class Host;
class PhpNavigation;

// The ProjectNames service over the project's index and the document's declarations.
class ProjectCompletion : public QObject, public ProjectNames
{
    Q_OBJECT

public:
    ProjectCompletion(Host *host, PhpNavigation *navigation);

    quint64 generation() const override { return m_generation; }
    QList<Name> globalNames() const override;
    std::optional<QList<Name>> membersBefore(qint64 position) override;
    QString callSignature(qint64 namePosition, const QString &name) override;

private:
    Host *m_host;
    PhpNavigation *m_navigation;
    // Starts above m_namesGeneration, so the first globalNames() call builds the list.
    quint64 m_generation = 1;
    // Mutable because globalNames() is const yet fills the cache.
    mutable QList<Name> m_names;
    mutable quint64 m_namesGeneration = 0;
};

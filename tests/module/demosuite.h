#pragma once

#include "DemoData.h"
#include "testsupport.h"

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A scratch suite folder (TALVEX_ROOT points at it while the object lives) whose embedded
// database "Datos/znmvamur.db" holds the demo data.
class DemoSuite
{
public:
    // Without `withEmbeddedDemo` the embedded database is left absent (a test that connects to
    // another database through the connection file).
    explicit DemoSuite(bool withEmbeddedDemo = true);
    ~DemoSuite();
    DemoSuite(const DemoSuite&) = delete;
    DemoSuite& operator=(const DemoSuite&) = delete;

    bool valid() const { return m_valid; }
    QString root() const { return m_dir.path(); }
    QString embeddedDatabase() const;
    // What the demo wrote into the embedded database.
    const demo::DemoSummary& summary() const { return m_summary; }
    // Writes the suite's connection file "Conexiones.ini"; false when it cannot be written.
    bool writeConnectionFile(const QString& text) const;

private:
    QTemporaryDir m_dir;
    std::unique_ptr<testsupport::ScopedEnv> m_root;
    demo::DemoSummary m_summary;
    bool m_valid = false;
};

// Fills a database file (created with the schema) with the demo data.
demo::DemoSummary writeDemoDatabase(const QString& file);

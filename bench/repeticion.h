#pragma once

#include "connection.h"

#include <QList>
#include <QSqlDatabase>
#include <QString>
#include <QVariant>

#include <memory>
#include <vector>

// The floors of the generation benchmark: the statements of one recorded run (as
// `Connection::setRecorder` heard them) replayed on a fresh copy of the database, with none of
// the dataset layer around them.
namespace repeticion {

struct Sentencia
{
    QString text;
    QList<QVariant> values;
    bool prepared = false; // through Connection::run (values bound) rather than exec
};
using Grabacion = std::vector<Sentencia>;

// A recorder that appends to `g`, and the file form the benchmark passes between processes.
platform::db::Connection::Recorder grabadorEn(Grabacion& g);
void escribir(const Grabacion& g, const QString& archivo);
Grabacion leer(const QString& archivo);

// A database opened by the data layer (its pragmas, functions and session settings), with the
// Qt SQL connection under it, whose driver handle the native replay uses.
struct Base
{
    std::unique_ptr<platform::db::Connection> conexion;
    QSqlDatabase db;
};
Base abrir(const platform::db::ConnectionSettings& s);

struct Resultado
{
    double segundos = 0;      // the replay itself, opening excluded
    qint64 sentencias = 0;    // statements run, the grouping's own included
    qint64 valoresLeidos = 0; // values of the rows read that were not NULL
};

// `grupo`: how many of the recorded transactions one commit takes. 1 replays them as they were
// recorded; above 1 each recorded transaction becomes a savepoint of a transaction that commits
// every `grupo` of them and at the end, as a run that commits contracts in groups does.
//
// Through Qt SQL: each text prepared once, values bound by index, every column of every row read
// as a QVariant.
Resultado repetirQt(Base& base, const Grabacion& g, int grupo);
// Through the engine's own client library on the same session: SQLite's C API (each text
// prepared once with SQLITE_PREPARE_PERSISTENT, values bound by index as UTF-8 texts, integers,
// reals and blobs, every column read by its type) or libpq (each text prepared once with
// PQprepare, run with PQexecPrepared, values sent apart from the text in the extended protocol,
// every column read).
Resultado repetirNativa(Base& base, const Grabacion& g, int grupo);

} // namespace repeticion

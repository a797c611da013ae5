/*
 * Checks the writing of a master dataset's records to a tab-separated text file for a Word merge,
 * along with the lists, names, checks, deletions and stored definitions around that file. The file
 * tests fill an in-memory dataset with llenar, run GenerarArchivoPlanoWord with a Pregunta that
 * answers the overwrite question and an Avance that counts or stops the walk, then compare the
 * bytes on disk. Refusals are recognised by their message, which mensajeDe catches and the tests
 * compare with master::textos. The last tests work through a server connection and check what a
 * second dataset or a fresh query finds there.
 */
#include "MaestroWord.h"
#include "MaestroWordTextos.h"
#include "clientdataset.h"
#include "dbfixture.h"
#include "exceptions.h"
#include "sqlappserver.h"
#include "testsupport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <optional>
#include <unistd.h>

using master::AvanceArchivoWord;
using master::CampoWord;
using master::GenerarArchivoPlanoWord;
using platform::Exception;
using platform::Variant;
using platform::dataset::FieldDef;
using platform::dataset::FieldKind;
using platform::dataset::FieldType;
using platform::dataset::SClientDataSet;
using testsupport::ScopedEnv;

namespace {

// Literals here hold characters such as ñ, € and ő, so they are decoded as UTF-8. Expected file
// contents are bytes instead, and mostly spell such characters as escapes.
QString s(const char* text)
{
    return QString::fromUtf8(text);
}

// A file that cannot be opened gives a marker text, so a comparison fails with a visible cause and
// a missing file is not taken for an empty one.
QByteArray leer(const QString& ruta)
{
    QFile f(ruta);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray("<no se pudo leer>");
}

// Replaces whatever the file held. The bytes are on disk when the function returns, because f
// closes as it goes out of scope.
void escribir(const QString& ruta, const QByteArray& bytes)
{
    QFile f(ruta);
    // A fatal assertion leaves only the function it stands in: the failure is recorded here, but
    // the calling test goes on.
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(bytes);
}

// The message a call raises, empty when it raises none.
template <typename F>
QString mensajeDe(F&& llamada)
{
    // Only platform::Exception is turned into a message. Any other exception type passes through
    // and fails the test.
    try {
        llamada();
    } catch (const Exception& e) {
        return e.message();
    }
    return {};
}

// An in-memory master: text fields with labels, and the rows given (a null as std::nullopt).
struct Campo
{
    const char* nombre;
    const char* etiqueta;
};
using Fila = QList<std::optional<QString>>;

// Builds the dataset in a fixed order: definitions, createDataSet, then the rows. The dataset must
// be a fresh one, as the definitions are added to those it already has.
void llenar(SClientDataSet& ds, const QList<Campo>& campos, const QList<Fila>& filas)
{
    ds.setRemoteServer(nullptr);
    for (const Campo& c : campos) {
        FieldDef d;
        d.name = s(c.nombre);
        d.displayLabel = s(c.etiqueta);
        ds.addFieldDef(d);
    }
    ds.createDataSet();
    for (const Fila& fila : filas) {
        ds.append();
        // Cells match fields by position. A std::nullopt is stored as a null while s("") stays an
        // empty text, so tests can tell the two apart.
        for (int i = 0; i < fila.size(); ++i)
            ds.field(i).setValue(fila[i] ? Variant(*fila[i]) : Variant::null());
        ds.post();
    }
}

// Answers the overwrite question and notes what it was asked.
struct Pregunta
{
    bool respuesta = true;
    QStringList hechas;
    // The returned function points back to this object, which must outlive it. The answer is read
    // at the time of the question, so it may be changed until then.
    master::PreguntaWord funcion()
    {
        return [this](const QString& texto) {
            hechas.append(texto);
            return respuesta;
        };
    }
};

// Stops the walk after `limite` records; counts what the window was told.
class Avance : public AvanceArchivoWord
{
public:
    // A negative limit means no limit. Zero stops the walk before its first record.
    explicit Avance(int limite = -1) : m_limite(limite) {}
    void inicializar(int registros) override { total = registros; }
    // With a limit of 3 the answer is yes at 0, 1 and 2 finished records and no at 3, so exactly
    // three are written.
    bool continuar() override { return m_limite < 0 || hechos < m_limite; }
    void registroTerminado() override { ++hechos; }
    void finalizar() override { ++finalizado; }

    // Stays at -1 until inicializar is called, which sets a run that never started its walk apart
    // from one over zero records.
    int total = -1;
    int hechos = 0;
    // A count and not a flag, so that a second call to finalizar would show up as 2.
    int finalizado = 0;

private:
    int m_limite;
};

// Each test gets its own instance, and with it an empty folder, an unopened dataset and fresh
// counters. The folder and its files go away with the instance.
class ArchivoDatos : public ::testing::Test
{
protected:
    QString ruta(const char* nombre) const { return dir.filePath(s(nombre)); }

    QTemporaryDir dir;
    SClientDataSet maestro{nullptr, s("QrPrinc")};
    Pregunta pregunta;
    // The counters hechos and finalizado add up over several runs with the same object, so tests
    // that check them per run use their own Avance.
    Avance avance;
};

} // namespace

// ---------------------------------------------------------------------------------------------
// The data file

TEST_F(ArchivoDatos, TitlesThenOneLinePerRecordEveryCellTabEndedEveryLineCrLf)
{
    // The first row has a null in the middle and the second an empty text at the end; both must
    // come out as an empty cell.
    llenar(maestro, {{"A", "Primera"}, {"B", "Segunda"}, {"C", "Tercera"}},
           {{s("a1"), std::nullopt, s("c1")}, {s("a2"), s("b2"), s("")}});
    // The cursor is moved to the last record to show that the walk begins at the first one
    // wherever the master stood.
    maestro.last();
    const QString archivo = ruta("datos.txt");

    ASSERT_TRUE(GenerarArchivoPlanoWord(&maestro, archivo, {s("A"), s("B"), s("C")},
                                        {s("Primera"), s("Segunda"), s("Tercera")},
                                        pregunta.funcion(), avance));

    // The last cell has its tab too: a2, b2 and an empty text give "a2", tab, "b2", then two tabs
    // before the line end.
    EXPECT_EQ(leer(archivo), "Primera\tSegunda\tTercera\t\r\n"
                             "a1\t\tc1\t\r\n"
                             "a2\tb2\t\t\r\n");
    EXPECT_TRUE(pregunta.hechas.isEmpty()); // a new file is not asked about
    EXPECT_EQ(avance.total, 2);
    EXPECT_EQ(avance.hechos, 2);
    EXPECT_EQ(avance.finalizado, 1);
    // The master ends on its first record, not on record 2 where it stood before the call.
    EXPECT_EQ(maestro.recNo(), 1);
    EXPECT_FALSE(maestro.controlsDisabled());
}

// The columns follow the chosen names, each looked up by name, in the order chosen.
TEST_F(ArchivoDatos, ColumnsFollowTheChosenOrder)
{
    // The lower-case "b" chosen below must still find field B, so names are matched without regard
    // to case.
    llenar(maestro, {{"A", "Primera"}, {"B", "Segunda"}}, {{s("a"), s("b")}});
    const QString archivo = ruta("datos.txt");
    // The titles are written as passed, here "2" and "1"; the labels Segunda and Primera of the
    // fields are not consulted.
    ASSERT_TRUE(GenerarArchivoPlanoWord(&maestro, archivo, {s("b"), s("A")}, {s("2"), s("1")},
                                        pregunta.funcion(), avance));
    EXPECT_EQ(leer(archivo), "2\t1\t\r\nb\ta\t\r\n");
}

// A TAB or line break inside a value would shift the cells after it.
TEST_F(ArchivoDatos, TabsAndLineBreaksInsideValuesAreWrittenAsBlanks)
{
    // One blank replaces each character, not each break: the CR LF after "tres" becomes two
    // blanks, the lone LF and the lone CR one each.
    llenar(maestro, {{"A", "Tí\ttulo"}, {"B", "B"}}, {{s("uno\tdos"), s("tres\r\ncuatro\nc\rx")}});
    const QString archivo = ruta("datos.txt");
    ASSERT_TRUE(GenerarArchivoPlanoWord(&maestro, archivo, {s("A"), s("B")},
                                        {s("Tí\ttulo"), s("B")}, pregunta.funcion(), avance));
    // The title is cleaned in the same way as the values. \xED is the Windows-1252 byte for í.
    EXPECT_EQ(leer(archivo), "T\xED tulo\tB\t\r\nuno dos\ttres  cuatro c x\t\r\n");
}

// The plain text form of a value (the suite's decimal comma, no thousands marks), not its
// display format.
TEST_F(ArchivoDatos, ValuesAreWrittenInTheirPlainTextForm)
{
    // llenar only makes text fields, so the numeric field is defined by hand here.
    maestro.setRemoteServer(nullptr);
    FieldDef d;
    d.name = s("VAL");
    d.type = FieldType::Float;
    d.currency = true;
    // This format would put a thousands mark and two decimals into 1234.5. The expected 1234,5 has
    // neither, which shows that the format is left out.
    d.displayFormat = s("#,##0.00");
    maestro.addFieldDef(d);
    maestro.createDataSet();
    maestro.append();
    maestro.field(0).setValue(Variant(1234.5));
    maestro.post();
    const QString archivo = ruta("datos.txt");
    ASSERT_TRUE(GenerarArchivoPlanoWord(&maestro, archivo, {s("VAL")}, {s("Valor")},
                                        pregunta.funcion(), avance));
    EXPECT_EQ(leer(archivo), "Valor\t\r\n1234,5\t\r\n");
}

TEST_F(ArchivoDatos, AnsweringNoLeavesTheFileByteForByte)
{
    llenar(maestro, {{"A", "A"}}, {{s("nuevo")}});
    const QString archivo = ruta("datos.txt");
    // The length is given because the text holds zero bytes, at the first of which a plain literal
    // would end: 2 bytes of mark and 5 letters of 2 bytes make 12.
    const QByteArray antes("\xFF\xFE"
                           "v\0i\0e\0j\0o\0",
                           12);
    escribir(archivo, antes);
    pregunta.respuesta = false;

    EXPECT_FALSE(
        GenerarArchivoPlanoWord(&maestro, archivo, {s("A")}, {s("A")}, pregunta.funcion(), avance));
    EXPECT_EQ(leer(archivo), antes);
    EXPECT_EQ(pregunta.hechas, QStringList{master::textos::WordSobreescribir(archivo)});
    // The question closes with a carriage return and the full path, so the path stands on a line
    // of its own.
    EXPECT_TRUE(pregunta.hechas.value(0).endsWith(QStringLiteral("\r") + archivo));
    EXPECT_EQ(avance.total, -1); // no walk
    // The listing also proves that a refused overwrite leaves no temporary file beside the old
    // one.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{s("datos.txt")});
}

// The file is replaced in one piece, not rewritten in place: a second name for the old file (a
// reader that has it open) still sees the old contents whole.
TEST_F(ArchivoDatos, AnOverwrittenFileIsReplacedNotRewritten)
{
    llenar(maestro, {{"A", "A"}}, {{s("nuevo")}});
    const QString archivo = ruta("datos.txt");
    escribir(archivo, "viejo\t\r\n");
    // It has to be a hard link. A symbolic link would follow the name to the new contents and
    // could not show what became of the old file.
    ASSERT_EQ(::link(QFile::encodeName(archivo).constData(),
                     QFile::encodeName(ruta("lector.txt")).constData()),
              0);

    ASSERT_TRUE(
        GenerarArchivoPlanoWord(&maestro, archivo, {s("A")}, {s("A")}, pregunta.funcion(), avance));
    EXPECT_EQ(leer(archivo), "A\t\r\nnuevo\t\r\n");
    EXPECT_EQ(leer(ruta("lector.txt")), "viejo\t\r\n");
    // Only the two names remain, so any helper file used for the replacement is gone.
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files),
              (QStringList{s("datos.txt"), s("lector.txt")}));
}

TEST_F(ArchivoDatos, AStoppedWalkKeepsTheTitlesAndTheRecordsDone)
{
    llenar(maestro, {{"A", "A"}}, {{s("1")}, {s("2")}, {s("3")}, {s("4")}});
    // Of four records, the limits cover a stop before the first, one in the middle and one just
    // short of the end.
    for (const int k : {0, 1, 3}) {
        SCOPED_TRACE(k);
        Avance parada(k);
        const QString archivo = ruta("datos.txt");
        // Without this the second pass would find the file of the first and put the overwrite
        // question.
        QFile::remove(archivo);
        // Stopping is not a failure: the call still returns true and the file is kept.
        ASSERT_TRUE(GenerarArchivoPlanoWord(&maestro, archivo, {s("A")}, {s("A")},
                                            pregunta.funcion(), parada));
        QByteArray esperado("A\t\r\n");
        for (int i = 1; i <= k; ++i)
            esperado += QByteArray::number(i) + "\t\r\n";
        EXPECT_EQ(leer(archivo), esperado);
        EXPECT_EQ(parada.finalizado, 1);
        // The same master serves the next pass, which must again begin at record 1.
        EXPECT_EQ(maestro.recNo(), 1);
    }
}

// An error breaks the walk off: the lines done are written, then the error is raised.
TEST_F(ArchivoDatos, AnErrorInTheWalkWritesTheLinesDoneAndIsRaised)
{
    // Counts through the base class first and then raises at the second record. That record's line
    // is expected in the file, so a line must be added before its registroTerminado is called.
    class Falla : public Avance
    {
    public:
        void registroTerminado() override
        {
            Avance::registroTerminado();
            if (hechos == 2)
                throw Exception(s("roto"));
        }
    } falla;
    llenar(maestro, {{"A", "A"}}, {{s("1")}, {s("2")}, {s("3")}});
    const QString archivo = ruta("datos.txt");
    EXPECT_EQ(mensajeDe([&] {
                  GenerarArchivoPlanoWord(&maestro, archivo, {s("A")}, {s("A")}, pregunta.funcion(),
                                          falla);
              }),
              s("roto"));
    // Titles and records 1 and 2 are there, record 3 is not.
    EXPECT_EQ(leer(archivo), "A\t\r\n1\t\r\n2\t\r\n");
    // The closing steps also run when the walk ends in an exception: finalizar is called once, the
    // cursor goes back to the first record and the controls are enabled again.
    EXPECT_EQ(falla.finalizado, 1);
    EXPECT_EQ(maestro.recNo(), 1);
    EXPECT_FALSE(maestro.controlsDisabled());
}

// A write that cannot be done (a missing folder) ends the generation with its error.
TEST_F(ArchivoDatos, AFileThatCannotBeWrittenRaises)
{
    llenar(maestro, {{"A", "A"}}, {{s("x")}});
    const QString archivo = ruta("falta/datos.txt");
    // Only the presence of a message is checked, not its wording.
    EXPECT_FALSE(mensajeDe([&] {
                     GenerarArchivoPlanoWord(&maestro, archivo, {s("A")}, {s("A")},
                                             pregunta.funcion(), avance);
                 }).isEmpty());
    // The missing folder is not created on the way to the error.
    EXPECT_FALSE(QFileInfo::exists(ruta("falta")));
    EXPECT_EQ(maestro.recNo(), 1);
    EXPECT_FALSE(maestro.controlsDisabled());
}

TEST_F(ArchivoDatos, NoMasterAssignedIsRefused)
{
    // A null master ends in a message of its own rather than a crash, and no file is created for
    // it.
    EXPECT_EQ(mensajeDe([&] {
                  GenerarArchivoPlanoWord(nullptr, ruta("d.txt"), {}, {}, pregunta.funcion(),
                                          avance);
              }),
              master::textos::WordSinSqlInterno());
    EXPECT_FALSE(QFileInfo::exists(ruta("d.txt")));
}

// A new file in Windows-1252 when it fits, else UTF-8 with its mark; an overwritten one keeps
// the encoding found in it, Windows-1252 moving to UTF-8 when a character does not fit.
TEST_F(ArchivoDatos, EncodingOfNewAndOverwrittenFiles)
{
    const QByteArray bomUtf8("\xEF\xBB\xBF");
    // Each case gives the bytes found in the file, the value to write and the bytes expected. In
    // Windows-1252 ñ is F1 and € is 80, while ő has no byte there and forces UTF-8. The UTF-16
    // results are 18 bytes long: a mark of 2 and eight characters of 2.
    const struct
    {
        const char* caso;
        // No value means that there is no file beforehand, so the overwrite question must not
        // come.
        std::optional<QByteArray> existente;
        const char* valor;
        QByteArray esperado;
    } casos[] = {
        {"nuevo que cabe", std::nullopt, "ñ€", "T\t\r\n\xF1\x80\t\r\n"},
        {"nuevo que no cabe", std::nullopt, "€ő",
         bomUtf8 + "T\t\r\n" + s("€ő").toUtf8() + "\t\r\n"},
        {"UTF-8 con marca", bomUtf8 + "viejo", "ñ", bomUtf8 + "T\t\r\n\xC3\xB1\t\r\n"},
        {"UTF-16 LE",
         QByteArray("\xFF\xFE"
                    "v\0",
                    4),
         "ñ",
         QByteArray("\xFF\xFE"
                    "T\0\t\0\r\0\n\0\xF1\0\t\0\r\0\n\0",
                    18)},
        {"UTF-16 BE", QByteArray("\xFE\xFF\0v", 4), "ñ",
         QByteArray("\xFE\xFF\0T\0\t\0\r\0\n\0\xF1\0\t\0\r\0\n", 18)},
        {"Windows-1252", QByteArray("viejo \xF1"), "ñ€", "T\t\r\n\xF1\x80\t\r\n"},
        // UTF-8 without a mark is not told apart from the code page.
        {"UTF-8 sin marca", QByteArray("viejo \xC3\xB1"), "ñ", "T\t\r\n\xF1\t\r\n"},
        {"Windows-1252 con € y ő", QByteArray("viejo"), "€ő",
         bomUtf8 + "T\t\r\n" + s("€ő").toUtf8() + "\t\r\n"},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        // A new dataset for each case, since llenar would add column A a second time to a used
        // one.
        SClientDataSet ds(nullptr, s("QrPrinc"));
        llenar(ds, {{"A", "T"}}, {{s(c.valor)}});
        const QString archivo = ruta("datos.txt");
        // Clears the result of the previous case, whose encoding would otherwise decide that of
        // this one.
        QFile::remove(archivo);
        if (c.existente)
            escribir(archivo, *c.existente);
        // A Pregunta of its own lets the count below speak for this case alone: one question if a
        // file was there, none if not.
        Pregunta si;
        ASSERT_TRUE(
            GenerarArchivoPlanoWord(&ds, archivo, {s("A")}, {s("T")}, si.funcion(), avance));
        EXPECT_EQ(leer(archivo), c.esperado);
        EXPECT_EQ(si.hechas.size(), c.existente ? 1 : 0);
    }
}

// The data file's path is outside input: nothing but a common ".txt" file, or none, is written.
TEST_F(ArchivoDatos, OnlyACommonTxtFileOrNoneIsWritten)
{
    llenar(maestro, {{"A", "A"}}, {{s("x")}});
    const QString destino = ruta("destino.txt");
    escribir(destino, "intacto");
    escribir(ruta(".bashrc"), "alias x=y");
    escribir(ruta("datos.csv"), "a;b");
    // A link with a proper ending to a regular file: the name alone would pass, so the kind of
    // file has to be checked too.
    ASSERT_TRUE(QFile::link(destino, ruta("x.txt")));
    // The target does not exist. Writing through this link would create falta.txt, whose absence
    // is checked further down.
    ASSERT_TRUE(QFile::link(ruta("falta.txt"), ruta("colgante.txt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(s("carpeta.txt")));

    for (const char* nombre : {".bashrc", "datos.csv", "x.txt", "colgante.txt", "carpeta.txt",
                               "sin-extension", "datos.txt.sh"}) {
        SCOPED_TRACE(nombre);
        const QString archivo = ruta(nombre);
        // isFile follows links, so for x.txt these are the bytes of destino.txt. The folder, the
        // dangling link and the missing names count as empty.
        const QByteArray antes = QFileInfo(archivo).isFile() ? leer(archivo) : QByteArray();
        EXPECT_EQ(mensajeDe([&] {
                      GenerarArchivoPlanoWord(&maestro, archivo, {s("A")}, {s("A")},
                                              pregunta.funcion(), avance);
                  }),
                  master::textos::WordDatosNoTxt(archivo));
        // Names without a regular file behind them have nothing to compare; the checks after the
        // loop cover them.
        if (QFileInfo(archivo).isFile()) {
            EXPECT_EQ(leer(archivo), antes);
        }
    }
    // The refusal comes before the overwrite question, even for names where a file already exists.
    EXPECT_TRUE(pregunta.hechas.isEmpty());
    EXPECT_EQ(leer(destino), "intacto");
    EXPECT_FALSE(QFileInfo::exists(ruta("falta.txt")));
    EXPECT_FALSE(QFileInfo::exists(ruta("sin-extension")));
    // Checking the target's bytes is not enough: replacing the file under this name would leave
    // destino.txt intact but turn the link into a regular file.
    EXPECT_TRUE(QFileInfo(ruta("x.txt")).isSymLink());
    EXPECT_TRUE(QFileInfo(ruta("carpeta.txt")).isDir());

    // Any letter case of the ending will do.
    const QString mayusculas = ruta("DATOS.TXT");
    ASSERT_TRUE(GenerarArchivoPlanoWord(&maestro, mayusculas, {s("A")}, {s("A")},
                                        pregunta.funcion(), avance));
    EXPECT_EQ(leer(mayusculas), "A\t\r\nx\t\r\n");
}

// A stored list naming a field the master no longer has gives a file without that column.
TEST_F(ArchivoDatos, AStoredFieldTheMasterLacksLeavesItsColumnOut)
{
    llenar(maestro, {{"A", "Primera"}, {"B", "Segunda"}, {"C", "Tercera"}},
           {{s("a"), s("b"), s("c")}});
    const master::ColumnasWord columnas = master::GenerarListasWord(maestro, s("A,NO_ESTA,C"));
    // Codes and titles are parallel lists: with NO_ESTA its title is dropped as well, so C still
    // stands under Tercera.
    EXPECT_EQ(columnas.codigos, (QStringList{s("A"), s("C")}));
    EXPECT_EQ(columnas.titulos, (QStringList{s("Primera"), s("Tercera")}));

    const QString archivo = ruta("datos.txt");
    ASSERT_TRUE(GenerarArchivoPlanoWord(&maestro, archivo, columnas.codigos, columnas.titulos,
                                        pregunta.funcion(), avance));
    EXPECT_EQ(leer(archivo), "Primera\tTercera\t\r\na\tc\t\r\n");
}

TEST(ListasWord, StoredFieldListsAreReadNameByName)
{
    SClientDataSet ds(nullptr, s("QrPrinc"));
    llenar(ds, {{"A", "Ta"}, {"B", "Tb"}}, {});
    // Names are matched without regard to case or surrounding blanks and come back in the
    // dataset's spelling: "a, B ," gives A and B. Empty pieces are skipped, and the order of the
    // list is kept.
    const struct
    {
        const char* lista;
        QStringList codigos;
    } casos[] = {
        {"", {}},
        {"   ", {}},
        {"A", {s("A")}},
        {"B,A", {s("B"), s("A")}},
        {"a, B ,", {s("A"), s("B")}},
        {",,A", {s("A")}},
        // A list cut at its column's width: the cut name is no field.
        {"A,B,AB", {s("A"), s("B")}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.lista);
        const master::ColumnasWord l = master::GenerarListasWord(ds, s(c.lista));
        EXPECT_EQ(l.codigos, c.codigos);
        // There must be one title for each code, because the file writer is given both lists.
        EXPECT_EQ(l.titulos.size(), l.codigos.size());
    }
    // The way back from names to stored text: each name is trimmed and joined with a bare comma, a
    // form that GenerarListasWord reads.
    EXPECT_EQ(master::ListaCamposGenerados({s(" A "), s("B"), s("C  ")}), s("A,B,C"));
}

// ---------------------------------------------------------------------------------------------
// Fields, numbers and names of a new merge

TEST(CamposWord, AuditColumnsOnlyForAuditorsAndCasContNever)
{
    SClientDataSet ds(nullptr, s("QrPrinc"));
    ds.setRemoteServer(nullptr);
    // The mixed case and the leading blank in " ACT_HORA" show that excluded names are recognised
    // after trimming and in any letter case.
    for (const char* nombre : {"COD_CARG", "cod_empr", "ACT_USUA", " ACT_HORA", "ACT_ESTA",
                               "CAS_CONT", "cas_cont", "CALCULADO", "OCULTO"}) {
        FieldDef d;
        d.name = s(nombre);
        d.displayLabel = s("T ") + s(nombre);
        // Calculated and hidden fields are both offered for a merge, so neither the kind nor the
        // visibility of a field may filter it out.
        d.kind = s(nombre) == u"CALCULADO" ? FieldKind::Calculated : FieldKind::Data;
        d.visible = s(nombre) != u"OCULTO";
        ds.addFieldDef(d);
    }
    ds.createDataSet();
    auto nombres = [&](bool auditor) {
        QStringList n;
        for (const CampoWord& c : master::CamposDisponiblesWord(ds, auditor)) {
            EXPECT_EQ(c.titulo, s("T ") + c.codigo);
            n.append(c.codigo);
        }
        return n;
    };
    // Without the auditor right, cod_empr and the three ACT_ columns are missing too.
    EXPECT_EQ(nombres(false), (QStringList{s("COD_CARG"), s("CALCULADO"), s("OCULTO")}));
    // Fields keep the dataset's order and their exact spelling, including the leading blank. Both
    // spellings of CAS_CONT stay out even here.
    EXPECT_EQ(nombres(true),
              (QStringList{s("COD_CARG"), s("cod_empr"), s("ACT_USUA"), s(" ACT_HORA"),
                           s("ACT_ESTA"), s("CALCULADO"), s("OCULTO")}));
}

TEST(NumeroWord, FromTheCountPlusOneTheFirstUnused)
{
    // For {1, 3} the count is 2, so the search starts at 3, finds it used and gives 4. For {7} it
    // starts at 2, which is free. Lower gaps are not filled: {2, 3} gives 4, not 1.
    const struct
    {
        QList<int> usados;
        int esperado;
    } casos[] = {
        {{}, 1}, {{1, 3}, 4}, {{2, 3}, 4}, {{1, 2, 5}, 4}, {{7}, 2},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(testing::PrintToString(c.usados));
        EXPECT_EQ(master::NumeroNuevaCombinacion(c.usados), c.esperado);
    }
}

TEST(NombresWord, NumberInAtLeastTwoDigitsAndTheFormsName)
{
    // Only the file names are padded: 1 becomes 01 there but stays 1 in the merge's name, and 123
    // keeps its three digits.
    const struct
    {
        int n;
        const char *nombre, *datos, *plantilla;
    } casos[] = {
        {1, "Combinación Word 1", "CW_Data01_FrmGnCargo.txt", "CW_Plan01_FrmGnCargo.docx"},
        {3, "Combinación Word 3", "CW_Data03_FrmGnCargo.txt", "CW_Plan03_FrmGnCargo.docx"},
        {123, "Combinación Word 123", "CW_Data123_FrmGnCargo.txt", "CW_Plan123_FrmGnCargo.docx"},
    };
    for (const auto& c : casos) {
        const master::NombresCombinacion n = master::NombresNuevaCombinacion(c.n, s("FrmGnCargo"));
        EXPECT_EQ(n.nombre, s(c.nombre));
        EXPECT_EQ(n.archivoDatos, s(c.datos));
        EXPECT_EQ(n.archivoPlantilla, s(c.plantilla));
    }
}

TEST(CarpetaWord, BelowTheDesktopCreatedWithItsParentsEmptyWhenItCannotBe)
{
    QTemporaryDir raiz;
    const QString config = raiz.filePath(s("config"));
    ASSERT_TRUE(QDir().mkpath(config));
    const QString escritorio = raiz.filePath(s("casa/Escritorio"));
    // The desktop is named by the XDG user directories file. Neither casa nor Escritorio exists
    // yet, so the first call has to create the whole path.
    escribir(config + s("/user-dirs.dirs"),
             "XDG_DESKTOP_DIR=\"" + QFile::encodeName(escritorio) + "\"\n");
    // Home and configuration both point into the temporary folder before the first call, so the
    // folder is not made on the real desktop.
    const ScopedEnv home("HOME", QFile::encodeName(raiz.filePath(s("casa"))));
    const ScopedEnv configEnv("XDG_CONFIG_HOME", QFile::encodeName(config));

    // The returned path ends in a slash, so a file name can be appended to it directly.
    const QString carpeta = escritorio + s("/Talvex Combinacion Word/");
    EXPECT_EQ(master::CarpetaCombinacionesWord(), carpeta);
    EXPECT_TRUE(QFileInfo(carpeta).isDir());
    EXPECT_EQ(master::CarpetaCombinacionesWord(), carpeta); // already there

    ASSERT_TRUE(QDir(carpeta).removeRecursively());
    // A regular file now holds the folder's name, so the folder cannot be made. The answer is then
    // an empty string and not an exception.
    escribir(escritorio + s("/Talvex Combinacion Word"), "un archivo");
    EXPECT_EQ(master::CarpetaCombinacionesWord(), QString());
}

// ---------------------------------------------------------------------------------------------
// Checks

TEST(VerificarWord, TheMasterMustBeOpenAndHoldRecords)
{
    // Never given fields or created, so it is not open. It shares its message with the null
    // master, while an open dataset without rows has another.
    SClientDataSet cerrado(nullptr, s("QrPrinc"));
    SClientDataSet vacio(nullptr, s("QrPrinc"));
    llenar(vacio, {{"A", "A"}}, {});
    SClientDataSet lleno(nullptr, s("QrPrinc"));
    llenar(lleno, {{"A", "A"}}, {{s("x")}});
    EXPECT_EQ(mensajeDe([] { master::VerificarMaestroWord(nullptr); }),
              master::textos::WordSinDatosAbiertos());
    EXPECT_EQ(mensajeDe([&] { master::VerificarMaestroWord(&cerrado); }),
              master::textos::WordSinDatosAbiertos());
    EXPECT_EQ(mensajeDe([&] { master::VerificarMaestroWord(&vacio); }),
              master::textos::WordSinRegistros());
    EXPECT_EQ(mensajeDe([&] { master::VerificarMaestroWord(&lleno); }), QString());
}

TEST(VerificarWord, GeneratingNeedsFieldsRecordsAndAFileName)
{
    SClientDataSet vacio(nullptr, s("QrPrinc"));
    llenar(vacio, {{"A", "A"}}, {});
    SClientDataSet lleno(nullptr, s("QrPrinc"));
    llenar(lleno, {{"A", "A"}}, {{s("x")}});
    // Each refused case breaks one condition only, so the table does not fix the order of the
    // checks. A name of blanks counts as no name.
    const struct
    {
        const char* caso;
        int campos;
        const SClientDataSet* maestro;
        const char* archivo;
        QString mensaje;
    } casos[] = {
        {"sin campos", 0, &lleno, "d.txt", master::textos::WordSinCampos()},
        {"sin maestro", 1, nullptr, "d.txt", master::textos::WordSinDatosAbiertos()},
        {"maestro vacío", 2, &vacio, "d.txt", master::textos::WordSinRegistros()},
        {"nombre en blanco", 1, &lleno, "   ", master::textos::WordSinArchivoDatos()},
        {"completa", 1, &lleno, "d.txt", {}},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(
            mensajeDe([&] { master::VerificarGeneracionWord(c.campos, c.maestro, s(c.archivo)); }),
            c.mensaje);
    }
}

TEST(VerificarWord, OnlyDocxTemplates)
{
    // Only the last ending counts, so x.docx.sh is refused.
    for (const char* ruta : {"/tmp/x.doc", "/tmp/x.odt", "/tmp/x.docm", "/tmp/x.docx.sh", "/tmp/x"})
        EXPECT_EQ(mensajeDe([&] { master::VerificarRutaPlantillaWord(s(ruta)); }),
                  master::textos::WordPlantillaNoDocx(s(ruta)))
            << ruta;
    // This test creates neither file: the check goes by the path's text, in any letter case.
    for (const char* ruta : {"/tmp/x.docx", "/tmp/X.DOCX"})
        EXPECT_EQ(mensajeDe([&] { master::VerificarRutaPlantillaWord(s(ruta)); }), QString())
            << ruta;
}

// The dataset would cut a value to its column; the definition is refused instead.
TEST(VerificarWord, ADefinitionThatDoesNotFitOrHasNoNameIsRefused)
{
    // 1 slash, 145 letters and 4 characters of ending make 150, the most a path column takes.
    const QString ruta150 = s("/") + QString(145, u'r') + s(".txt");
    const QString campos255 = QString(255, u'C');
    // The order is name, template path, data path and field list, each exactly at its limit. The
    // cases below go one character over in one member at a time.
    const master::DefinicionWord valida{QString(50, u'n'), ruta150, ruta150, campos255};
    // The name is measured after trimming: 2 blanks, 50 letters and 1 blank pass, though they are
    // 53 characters. The expected message carries the column, the actual length and the limit.
    const struct
    {
        const char* caso;
        master::DefinicionWord d;
        QString mensaje;
    } casos[] = {
        {"en el límite", valida, {}},
        {"nombre recortado",
         {s("  ") + QString(50, u'n') + s(" "), ruta150, ruta150, campos255},
         {}},
        {"nombre en blanco",
         {s("   "), ruta150, ruta150, campos255},
         master::textos::WordNombreInvalido()},
        {"nombre largo",
         {QString(51, u'n'), ruta150, ruta150, campos255},
         master::textos::WordDemasiadoLargo(s("NOM_CWOR"), 51, 50)},
        {"plantilla larga",
         {s("n"), ruta150 + u'x', ruta150, campos255},
         master::textos::WordDemasiadoLargo(s("RUT_PLAN"), 151, 150)},
        {"datos largos",
         {s("n"), ruta150, s("/") + ruta150, campos255},
         master::textos::WordDemasiadoLargo(s("RUT_DATA"), 151, 150)},
        {"campos largos",
         {s("n"), ruta150, ruta150, campos255 + u'C'},
         master::textos::WordDemasiadoLargo(s("CAM_GENE"), 256, 255)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(mensajeDe([&] { master::VerificarDefinicionWord(c.d); }), c.mensaje);
    }
}

TEST(VerificarWord, AnEditNeedsANameAndBothFileNamesThatFit)
{
    // 100 characters of folder and 50 of file name reach the limit of 150 together. The two are
    // counted as they stand, with no separator added between them.
    const QString carpeta = s("/") + QString(99, u'c');
    const QString archivo50 = QString(46, u'a') + s(".txt");
    // Here the data file comes before the template, the reverse of DefinicionWord. One more letter
    // in either the folder or the file name gives 151 and is refused under the column of that
    // path.
    const struct
    {
        const char* caso;
        master::EdicionWord e;
        QString mensaje;
    } casos[] = {
        {"válida", {s("Nombre"), carpeta, archivo50, carpeta, archivo50}, {}},
        {"nombre en blanco",
         {s("  "), carpeta, archivo50, carpeta, archivo50},
         master::textos::WordNombreInvalido()},
        {"datos en blanco",
         {s("N"), carpeta, s(" "), carpeta, archivo50},
         master::textos::WordArchivoDatosInvalido()},
        {"plantilla en blanco",
         {s("N"), carpeta, archivo50, carpeta, QString()},
         master::textos::WordArchivoPlantillaInvalido()},
        {"nombre largo",
         {QString(51, u'n'), carpeta, archivo50, carpeta, archivo50},
         master::textos::WordDemasiadoLargo(s("NOM_CWOR"), 51, 50)},
        {"datos largos",
         {s("N"), carpeta + u'c', archivo50, carpeta, archivo50},
         master::textos::WordDemasiadoLargo(s("RUT_DATA"), 151, 150)},
        {"plantilla larga",
         {s("N"), carpeta, archivo50, carpeta, archivo50 + u'x'},
         master::textos::WordDemasiadoLargo(s("RUT_PLAN"), 151, 150)},
    };
    for (const auto& c : casos) {
        SCOPED_TRACE(c.caso);
        EXPECT_EQ(mensajeDe([&] { master::VerificarEdicionWord(c.e); }), c.mensaje);
    }
}

// ---------------------------------------------------------------------------------------------
// Deleting a merge's files

TEST(EliminarWord, OnlyRegularFilesWithTheirEndingAreDeleted)
{
    QTemporaryDir dir;
    auto ruta = [&](const char* n) { return dir.filePath(s(n)); };
    for (const char* n : {"p.docx", "P2.DOCX", "d.txt", "otro.doc", "destino.txt"})
        escribir(ruta(n), "x");
    ASSERT_TRUE(QFile::link(ruta("destino.txt"), ruta("enlace.txt")));
    ASSERT_TRUE(QDir(dir.path()).mkdir(s("carpeta.docx")));

    // To be deletable a path must exist, be a regular file and not a link, and have the ending
    // asked for in any letter case. So d.txt passes as .txt but not as .docx.
    const struct
    {
        const char* nombre;
        const char* sufijo;
        bool borrable;
    } casos[] = {
        {"p.docx", ".docx", true},        {"P2.DOCX", ".docx", true},
        {"d.txt", ".txt", true},          {"d.txt", ".docx", false},
        {"otro.doc", ".docx", false},     {"enlace.txt", ".txt", false},
        {"carpeta.docx", ".docx", false}, {"falta.docx", ".docx", false},
    };
    for (const auto& c : casos)
        EXPECT_EQ(master::ArchivoWordBorrable(ruta(c.nombre), s(c.sufijo)), c.borrable)
            << c.nombre << " " << c.sufijo;

    // A merge whose data file is a link: its template goes, the link and its target stay.
    master::EliminarArchivosCombinacion(ruta("p.docx"), ruta("enlace.txt"));
    EXPECT_FALSE(QFileInfo::exists(ruta("p.docx")));
    EXPECT_TRUE(QFileInfo(ruta("enlace.txt")).isSymLink());
    EXPECT_EQ(leer(ruta("destino.txt")), "x");

    // Paths swapped between the columns are not deleted either; missing files are skipped.
    master::EliminarArchivosCombinacion(ruta("d.txt"), ruta("P2.DOCX"));
    EXPECT_TRUE(QFileInfo::exists(ruta("d.txt")));
    EXPECT_TRUE(QFileInfo::exists(ruta("P2.DOCX")));
    // With the template first and the data file second, the same two files that were just spared
    // are deleted.
    master::EliminarArchivosCombinacion(ruta("P2.DOCX"), ruta("d.txt"));
    EXPECT_FALSE(QFileInfo::exists(ruta("d.txt")));
    EXPECT_FALSE(QFileInfo::exists(ruta("P2.DOCX")));
    master::EliminarArchivosCombinacion(ruta("P2.DOCX"), ruta("d.txt"));
}

// ---------------------------------------------------------------------------------------------
// The stored definitions' provider

class ProveedorWord : public ServerTest
{};

TEST_P(ProveedorWord, StoresAndReadsTheProgramsMerges)
{
    SClientDataSet cds(nullptr, s("CdsCWord"));
    cds.setRemoteServer(dcom.get());
    cds.setProviderName(s("DtsPCWord"));
    // The parameter limits the rows to one program, so the dataset starts empty although the table
    // may hold merges of others.
    cds.setCommandText(s("SELECT * FROM GN_CWORD WHERE FOR_CWOR = :FORCWOR"));
    cds.paramByName(s("FORCWOR")).setValue(Variant(s("BICARGO")));
    cds.open();
    // The table name is not set anywhere in this test; it has to come from the query.
    EXPECT_EQ(cds.tableName().toUpper(), s("GN_CWORD"));
    EXPECT_TRUE(cds.isEmpty());
    cds.append();
    cds.fieldByName(s("ACT_ESTA")).setAsString(s("A"));
    cds.fieldByName(s("ACT_USUA")).setAsString(s("ADMIN"));
    cds.fieldByName(s("FOR_CWOR")).setAsString(s("BICARGO"));
    cds.fieldByName(s("RMT_CWOR")).setAsInteger(4);
    cds.fieldByName(s("NOM_CWOR")).setAsString(s("Cartas"));
    cds.fieldByName(s("CAM_GENE")).setAsString(s("A,B"));
    // No separate step to apply changes follows, so post itself must bring the row to the server.
    cds.post();

    // A second dataset runs its own query, which proves that the row is stored and not merely held
    // in the memory of cds.
    SClientDataSet otro(nullptr, s("CdsCWord"));
    otro.setRemoteServer(dcom.get());
    otro.setProviderName(s("DtsPCWord"));
    otro.setCommandText(s("SELECT * FROM GN_CWORD WHERE FOR_CWOR = :FORCWOR"));
    otro.paramByName(s("FORCWOR")).setValue(Variant(s("BICARGO")));
    otro.open();
    ASSERT_EQ(otro.recordCount(), 1);
    EXPECT_EQ(otro.fieldByName(s("RMT_CWOR")).asInteger(), 4);
    EXPECT_EQ(otro.fieldByName(s("NOM_CWOR")).asString().trimmed(), s("Cartas"));
    // Like post, remove has to reach the server by itself.
    otro.remove();
    // Opening again repeats the query; until then cds would still hold the row it appended.
    cds.close();
    cds.open();
    EXPECT_TRUE(cds.isEmpty());
}

TEST_P(ProveedorWord, TheNextNumberIsTheProgramsLargestPlusOne)
{
    // No command text is set here, so MaximoForma has to supply its own query, and does so anew
    // for each program.
    SClientDataSet temporal(nullptr, s("CdsTemporal"));
    temporal.setRemoteServer(dcom.get());
    temporal.setProviderName(s("DtsPTemporal"));
    // A program without any merges starts at 1.
    EXPECT_EQ(master::MaximoForma(temporal, s("BICARGO")), 1);
    // BICARGO with 1 and 3 gives 4, so the gap at 2 is not filled. The 9 of OTRO must not count
    // for BICARGO and gives 10 for its own program.
    for (const auto& [programa, numero] :
         {std::pair{"BICARGO", 1}, std::pair{"BICARGO", 3}, std::pair{"OTRO", 9}})
        exec({s("insert into gn_cword (for_cwor, rmt_cwor, nom_cwor) values (:p, :n, 'x')"),
              s(programa), numero});
    EXPECT_EQ(master::MaximoForma(temporal, s("BICARGO")), 4);
    EXPECT_EQ(master::MaximoForma(temporal, s("OTRO")), 10);
    // The dataset is handed back closed, ready for another query.
    EXPECT_FALSE(temporal.active());
}

// A TEST_P body only runs for the parameters it is instantiated with; without this line the
// ProveedorWord tests would not run.
ZN_INSTANTIATE_ENGINES(ProveedorWord);
